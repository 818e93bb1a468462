#include "AreaSelector/AnchorPositioningStrategy.h"

#include "AreaSelector/RectAndPositioningTools.h"
#include "AreaSelector/WeakPositioningContext.h"

#include "DesktopCanvas/IPaintDevice.h"

#include <QGraphicsObject>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <list>
#include <map>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
using Flags = AnchorPositioningStrategy::Positioning;

constexpr int kLayerFlags = AnchorPositioningStrategy::BringToFront | AnchorPositioningStrategy::SendToBack
                            | AnchorPositioningStrategy::IncludeParents | AnchorPositioningStrategy::Nested;

void SetZValue(QGraphicsItem* item, double z, bool includeParents)
{
    for (QGraphicsItem* it = item; it; it = includeParents ? it->parentItem() : nullptr)
        it->setZValue(z);
}
}

struct AnchorPositioningStrategy::Impl
{
    explicit Impl(std::shared_ptr<IScreenLayout> s)
        : screens(std::move(s))
    {
    }

    std::shared_ptr<IScreenLayout> screens;
    std::map<QGraphicsItem*, QPointer<QObject>> objects;
    std::map<QGraphicsItem*, Flags> positioning;
    std::map<QGraphicsItem*, std::list<QMetaObject::Connection>> connections;
    std::list<QGraphicsItem*> items;
    WeakPositioningContext context;

    void DropDeadItems()
    {
        const auto guards = objects;
        for (const auto& [item, guard] : guards)
        {
            if (guard)
                continue;
            objects.erase(item);
            positioning.erase(item);
            connections.erase(item);
            items.remove(item);
        }
    }

    void Disconnect(QGraphicsItem* item)
    {
        const auto it = connections.find(item);
        if (it == connections.end())
            return;
        for (const auto& connection : it->second)
            QObject::disconnect(connection);
        connections.erase(it);
    }

    void UpdatePosition(QGraphicsItem* item, Flags flags, const Context& context) const
    {
        if (!item)
            return;
        if (flags.testFlag(Nested))
            if (auto* nested = dynamic_cast<IPositioningStrategy*>(item))
                nested->UpdatePositions(context);
        const bool parents = flags.testFlag(IncludeParents);
        if (flags.testFlag(SendToBack))
            SetZValue(item, std::numeric_limits<double>::lowest(), parents);
        if (flags.testFlag(BringToFront))
            SetZValue(item, std::numeric_limits<double>::max(), parents);
        const Flags placement = flags & ~Flags(kLayerFlags);
        if (!placement)
            return;
        item->setPos(FindPlaceForRect(item->sceneBoundingRect().toAlignedRect(), placement, context));
    }

    // The index of the screen (in scene coordinates, one column and row wider) holding `point`.
    int FindScreen(const QPoint& point, const std::vector<IScreenLayout::Screen>& all,
                   const DesktopCanvas::IPaintDevice& device) const
    {
        for (size_t i = 0; i < all.size(); ++i)
            if (device.MapGlobalToScene(all[i].geometry).adjusted(0, 0, 1, 1).contains(point))
                return int(i);
        return -1;
    }

    QPoint FindPlaceForRect(const QRect& rect, Flags flags, const Context& context) const
    {
        const QRect& area = context.area.rect;
        if (area.isNull() || !context.paintDevice)
            return {0, 0};
        const auto& device = *context.paintDevice;
        const int w = rect.width();
        const int h = rect.height();
        const bool below = flags.testFlag(Bottom);
        const bool stick = flags.testFlag(StickToScreenEdge);

        int x = flags.testFlag(Right) ? area.right() + 3 - (w - 1) : area.left() - 3;
        int y = below ? area.bottom() + 3 : area.top() - 3 - h;
        const int probeRow = below ? area.bottom() : area.top();

        const auto all = screens->GetScreens();
        const int first = FindScreen({x, probeRow}, all, device);
        const int second = FindScreen({x + w, probeRow}, all, device);
        int chosen = first >= 0 ? first : second;
        if (first >= 0 && second >= 0)
        {
            const int firstTop = device.MapGlobalToScene(all[first].geometry).top();
            const int secondTop = device.MapGlobalToScene(all[second].geometry).top();
            chosen = firstTop > secondTop ? first : second;
        }
        if (chosen < 0)
            return {x, y};
        const QRect screen = device.MapGlobalToScene(all[chosen].geometry);

        if (!below)
        {
            if (y <= screen.top())
                y = stick ? screen.top() + 1 : area.top();
            if (screens->DoesRectIntersectMenuBar(QRect(x, y, w, h)))
            {
                const int menuBarBottom = screen.top() + screens->GetMenuBarHeight();
                y = stick ? menuBarBottom + 1 : std::max(area.top(), menuBarBottom);
            }
        }
        else
        {
            // Below the area the item is always kept above the docks and on the screen, with
            // or without the stick flag: putting it on the area's bottom row would leave it
            // hanging off the screen.
            const QRect available = device.MapGlobalToScene(all[chosen].available);
            if (y + h >= available.bottom())
                y = available.bottom() - 1 - h;
            if (y + h >= screen.bottom())
                y = screen.bottom() - 1 - h;
        }

        // An item stuck to the screen edges is kept whole on the screen (a box drawn to its own
        // edges would lose its frame there); others may reach their outer columns past it.
        const QRect whole(x, y, w, h);
        const QRect narrowed(QPoint(x + 2, y), QPoint(x + w - 3, y + h - 1));
        if (stick && !IsRectEntirelyInRegion(whole, device.GetSceneBoundingRegion()))
            x = std::max(std::min(x, screen.right() - w + 1), screen.left());
        else if (!IsRectEntirelyInRegion(narrowed, device.GetSceneBoundingRegion()))
            x = std::min(std::max(x, screen.left() - 3), screen.right() - w + 3);
        return {x, y};
    }
};

AnchorPositioningStrategy::AnchorPositioningStrategy(std::shared_ptr<IScreenLayout> screens)
    : m_impl(new Impl(std::move(screens)))
{
}

AnchorPositioningStrategy::~AnchorPositioningStrategy()
{
    m_impl->DropDeadItems();
    for (const auto& [item, list] : m_impl->connections)
        for (const auto& connection : list)
            QObject::disconnect(connection);
}

void AnchorPositioningStrategy::ApplyPosition(QGraphicsItem* item, QObject* object, Positioning flags)
{
    m_impl->DropDeadItems();
    if (!item || !object)
        return;
    m_impl->items.remove(item);
    m_impl->Disconnect(item);
    if (!flags)
    {
        m_impl->objects.erase(item);
        m_impl->positioning.erase(item);
        return;
    }
    m_impl->objects[item] = QPointer<QObject>(object);
    m_impl->positioning[item] = flags;
    if (auto* graphicsObject = dynamic_cast<QGraphicsObject*>(item))
    {
        Impl* impl = m_impl.get();
        const auto follow = [impl, item, flags] {
            if (!impl->context.IsExpired())
                impl->UpdatePosition(item, flags, impl->context.Lock());
        };
        auto& list = m_impl->connections[item];
        list.push_back(QObject::connect(graphicsObject, &QGraphicsObject::widthChanged, graphicsObject, follow,
                                        Qt::DirectConnection));
        list.push_back(QObject::connect(graphicsObject, &QGraphicsObject::heightChanged, graphicsObject, follow,
                                        Qt::DirectConnection));
        list.push_back(QObject::connect(graphicsObject, &QGraphicsObject::rotationChanged, graphicsObject, follow,
                                        Qt::DirectConnection));
        list.push_back(QObject::connect(graphicsObject, &QGraphicsObject::scaleChanged, graphicsObject, follow,
                                        Qt::DirectConnection));
    }
    m_impl->items.push_back(item);
}

void AnchorPositioningStrategy::ApplyPosition(QGraphicsObject* object, Positioning flags)
{
    ApplyPosition(object, object, flags);
}

void AnchorPositioningStrategy::UpdatePositions(const Context& context)
{
    m_impl->DropDeadItems();
    m_impl->context = WeakPositioningContext(context);
    for (QGraphicsItem* item : std::list<QGraphicsItem*>(m_impl->items))
        if (m_impl->positioning.count(item))
            m_impl->UpdatePosition(item, m_impl->positioning[item], context);
}

QPoint AnchorPositioningStrategy::FindPlaceForRect(const QRect& rect, Positioning flags, const Context& context) const
{
    return m_impl->FindPlaceForRect(rect, flags, context);
}
}
