/*
 * Places a horizontal and a vertical panel around the frame of a selected area so that they meet
 * at one of its corners where possible. UpdatePositions stores the panels, their sizes and the
 * frame in Impl, and the Move methods work from that shared state. They are tried in order of
 * preference, first within the available part of the screens, then within the full screens, and a
 * default spot on the primary screen ends the chain. SetPanel connects the panels' change signals
 * so that the last accepted context is applied again, which needs both panels and one earlier
 * update.
 */
#include "AreaSelector/DualPanelPositioningStrategy.h"

#include "AreaSelector/WeakPositioningContext.h"
#include "PanelGeometry.h"

#include <QGraphicsObject>
#include <QPointer>

#include <glog/logging.h>

#include <algorithm>
#include <list>
#include <map>

namespace Korvel::Rv::Service::AreaSelector
{
using namespace PanelGeometry;

namespace
{
// One panel with its signal connections. The pointer becomes null by itself when the panel is
// destroyed, which is how FilterDeadItems finds stale records.
struct PanelRecord
{
    QPointer<QGraphicsObject> panel;
    // Kept so that they can be cut by hand: the connected lambdas capture the strategy, and a
    // panel may outlive it.
    std::list<QMetaObject::Connection> connections;
};
}

struct DualPanelPositioningStrategy::Impl
{
    explicit Impl(std::shared_ptr<IScreenLayout> s)
        : screens(std::move(s))
    {
    }

    std::shared_ptr<IScreenLayout> screens;
    std::map<Orientation, PanelRecord> panels;
    WeakPositioningContext context;
    // True while the panels are being placed, so that a change signal raised by the move returns
    // at once and doesn't start a nested placement.
    bool busy = false;

    // Set by UpdatePositions for the placements.
    QGraphicsObject* horizontal = nullptr;
    QGraphicsObject* vertical = nullptr;
    QRectF outer;
    // Panel sizes as they appear in the scene, with rotation and scale applied.
    QSizeF h;
    QSizeF v;

    // Makes the size of the map equal the number of live panels, which UpdatePositions relies on
    // before it dereferences them. A destroyed panel has already dropped its connections, so
    // erasing the record is enough.
    void FilterDeadItems()
    {
        for (auto it = panels.begin(); it != panels.end();)
            it = it->second.panel ? std::next(it) : panels.erase(it);
    }

    void Place(const QPointF& hPos, const QPointF& vPos)
    {
        horizontal->setPos(hPos);
        vertical->setPos(vPos);
    }

    // The corner `c` selects the screen, and both panels must lie on that one screen. On failure
    // neither panel has moved, so the next attempt starts from the same state.
    bool MoveToCorner(const QPointF& c, const QPointF& hPos, const QPointF& vPos, ScreenType type)
    {
        const QRectF screen = GetScreenRectForPoint(*screens, c, type);
        // No screen holds the corner, for instance when the frame reaches past the desktop.
        if (screen.width() <= 0 || screen.height() <= 0)
            return false;
        if (!Fits(screen, QRectF(hPos, h)) || !Fits(screen, QRectF(vPos, v)))
            return false;
        Place(hPos, vPos);
        return true;
    }

    // Example: an area at (100, 100) of 400x200 has a frame ending at (504, 304). With panels of
    // 200x40 and 40x200 the horizontal one goes to (304, 304), below the frame, and the vertical
    // one to (504, 104), to its right.
    bool MoveToBottomRightCorner(ScreenType type)
    {
        const QPointF c(outer.right(), outer.bottom());
        return MoveToCorner(c, {c.x() - h.width(), c.y()}, {c.x(), c.y() - v.height()}, type);
    }
    bool MoveToBottomLeftCorner(ScreenType type)
    {
        const QPointF c(outer.left(), outer.bottom());
        return MoveToCorner(c, c, {c.x() - v.width(), c.y() - v.height()}, type);
    }
    // Here the horizontal panel stands above the frame, flush with its right edge, and the
    // vertical one hangs down from the same corner on the right.
    bool MoveToTopRightCorner(ScreenType type)
    {
        const QPointF c(outer.right(), outer.top());
        return MoveToCorner(c, {c.x() - h.width(), c.y() - h.height()}, c, type);
    }
    bool MoveToTopLeftCorner(ScreenType type)
    {
        const QPointF c(outer.left(), outer.top());
        return MoveToCorner(c, {c.x(), c.y() - h.height()}, {c.x() - v.width(), c.y()}, type);
    }

    // The screens touching the area with its frame, the largest overlap first.
    std::vector<QRectF> GetScreensForArea(const QRect& area, ScreenType type) const
    {
        // QRect corners are inclusive, so columns 100..499 become 96..503: 408 wide, the same
        // frame as `outer`.
        const QRect integralOuter(QPoint(area.left() - 4, area.top() - 4), QPoint(area.right() + 4, area.bottom() + 4));
        std::vector<std::pair<QRect, int>> found;
        for (const auto& screen : screens->GetScreens())
        {
            const QRect rect = type == ScreenType::Full ? screen.geometry : screen.available;
            const QRect overlap = rect.intersected(integralOuter);
            if (!overlap.isEmpty())
                found.emplace_back(rect, overlap.width() * overlap.height());
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<QRectF> result;
        for (const auto& entry : found)
            result.emplace_back(entry.first);
        return result;
    }

    // Puts the panels over the area itself, at the bottom right of the part of the frame that the
    // screen shows. They touch at one point: with that corner at (1920, 1040) and panels of 200x40
    // and 40x200, the horizontal one goes to (1680, 1000) and the vertical one to (1880, 800),
    // meeting at (1880, 1000). Screens further right are tried first, then lower ones.
    bool MoveToInside(const QRect& area, ScreenType type)
    {
        auto rects = GetScreensForArea(area, type);
        // Stable, so that screens with equal edges keep the order of their overlap.
        std::stable_sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) {
            return a.right() != b.right() ? a.right() > b.right() : a.bottom() > b.bottom();
        });
        for (const QRectF& screen : rects)
        {
            const QRectF inner = outer.intersected(screen);
            if (inner.width() <= 0 || inner.height() <= 0)
                continue;
            const QPointF k(inner.right(), inner.bottom());
            const QRectF hRect(QPointF(k.x() - h.width() - v.width(), k.y() - h.height()), h);
            const QRectF vRect(QPointF(k.x() - v.width(), k.y() - h.height() - v.height()), v);
            // The test against `outer` matters for small areas, where panels that fit the screen
            // would still stick out beyond the frame.
            if (Fits(screen, hRect) && Fits(screen, vRect) && Fits(outer, hRect) && Fits(outer, vRect))
            {
                Place(hRect.topLeft(), vRect.topLeft());
                return true;
            }
        }
        return false;
    }

    // Works from the free margins around the visible part of the frame: `l`, `r`, `t` and `b` are
    // the distances to the screen's edges. A screen with room above or below for the horizontal
    // panel is used at once; failing that, one with room at a side for the vertical panel;
    // otherwise the next screen is tried.
    bool MoveToFallback(const QRect& area, ScreenType type)
    {
        const double hw = h.width(), hh = h.height(), vw = v.width(), vh = v.height();
        for (const QRectF& s : GetScreensForArea(area, type))
        {
            const QRectF i = s.intersected(outer);
            const double l = i.left() - s.left(), r = s.right() - i.right();
            const double t = i.top() - s.top(), b = s.bottom() - i.bottom();
            if (t >= hh || b >= hh)
            {
                // Above the frame wins whenever it has room, even if there is more below.
                const double hY = t >= hh ? i.top() - hh : i.bottom();
                const double vPref = t > b ? i.top() : i.bottom() - vh;
                // Keeps the vertical panel on the screen. With a preferred y of 950, a height of
                // 200 and the screen ending at 1080, it moves up to 880. The top edge wins if the
                // panel is taller than the screen.
                const double vY = std::max(std::min(s.bottom() - vh, vPref), s.top());
                // True when the two panels share rows. The vertical one must then start past the
                // end of the horizontal one and not at the frame's edge.
                const bool overlap = std::min(vY + vh, hY + hh) > std::max(vY, hY);
                // Where both sides have room the narrower margin is taken: for a 40 wide panel,
                // margins of 100 left and 300 right choose the left.
                if (l >= vw && r >= l)
                    Place({i.left(), hY}, {i.left() - vw, vY});
                else if (r >= vw && l > r)
                    Place({i.right() - hw, hY}, {i.right(), vY});
                else if (vw > l && vw > r)
                {
                    // Neither side holds the vertical panel, so both stand in a row in the larger
                    // of the strips above and below, ending at the screen's right edge.
                    if (t > b)
                        Place({s.right() - hw, i.top() - hh}, {s.right() - hw - vw, i.top() - vh});
                    else
                        Place({s.right() - hw, i.bottom()}, {s.right() - hw - vw, i.bottom()});
                }
                else if (r >= vw)  // only the right side fits
                {
                    // Ending at the frame's right edge, the horizontal panel would begin off the
                    // screen. With the screen at 0, the frame ending at 150 and a width of 200, it
                    // starts at 0, and the vertical one goes to 200 if they share rows, else to
                    // 150.
                    if (s.left() + hw > i.right())
                        Place({s.left(), hY}, {overlap ? s.left() + hw : i.right(), vY});
                    else
                        Place({i.right() - hw, hY}, {i.right(), vY});
                }
                else  // only the left side fits
                {
                    if (i.left() > s.right() - hw - vw)
                        Place({s.right() - hw, hY}, {overlap ? s.right() - hw - vw : i.left() - vw, vY});
                    else
                        Place({i.left(), hY}, {i.left() - vw, vY});
                }
                return true;
            }
            // No room above or below: both panels are stacked at the roomier side, the vertical
            // one on the screen's bottom edge and the horizontal one on top of it.
            if (l >= vw || r >= vw)
            {
                const double x = l > r ? i.left() - vw : i.right();
                vertical->setPos(x, s.bottom() - vh);
                horizontal->setPos(l > r ? i.left() - hw : i.right(), s.bottom() - vh - hh);
                return true;
            }
        }
        return false;
    }

    // The panels meet at a corner near the top left of the primary screen. With no primary screen
    // the rectangle is null and its corner (0, 0) is used.
    void MoveToDefault()
    {
        const QPoint p = GetPrimaryScreenRect(*screens, ScreenType::Available).topLeft();
        Place({p.x() + v.width(), double(p.y())}, {double(p.x()), p.y() + h.height()});
    }

    // Stops at the first success. This is sound because an attempt that returns false has moved
    // nothing.
    bool TryAll(const QRect& area, ScreenType type)
    {
        return MoveToBottomRightCorner(type) || MoveToBottomLeftCorner(type) || MoveToTopRightCorner(type)
               || MoveToTopLeftCorner(type) || MoveToInside(area, type) || MoveToFallback(area, type);
    }
};

DualPanelPositioningStrategy::DualPanelPositioningStrategy(std::shared_ptr<IScreenLayout> screens)
    : m_impl(new Impl(std::move(screens)))
{
}

DualPanelPositioningStrategy::~DualPanelPositioningStrategy()
{
    m_impl->FilterDeadItems();
    for (const auto& [orientation, record] : m_impl->panels)
        for (const auto& connection : record.connections)
            QObject::disconnect(connection);
}

// Replaces the panel held for this orientation. A null panel changes nothing beyond dropping dead
// records, and no placement happens until the next update or change signal.
void DualPanelPositioningStrategy::SetPanel(QGraphicsObject* panel, Orientation orientation)
{
    m_impl->FilterDeadItems();
    if (!panel)
        return;
    const auto old = m_impl->panels.find(orientation);
    if (old != m_impl->panels.end())
    {
        // Erasing the record wouldn't disconnect: a Connection is only a handle.
        for (const auto& connection : old->second.connections)
            QObject::disconnect(connection);
        m_impl->panels.erase(old);
    }
    const auto follow = [this] {
        if (!m_impl->context.IsExpired())
            UpdatePositions(m_impl->context.Lock());
    };
    PanelRecord record{panel, {}};
    // The panel is also the context object, so Qt removes the connection when the panel dies.
    // Being direct, the call runs before the code that changed the panel goes on.
    record.connections.push_back(
        QObject::connect(panel, &QGraphicsObject::widthChanged, panel, follow, Qt::DirectConnection));
    record.connections.push_back(
        QObject::connect(panel, &QGraphicsObject::heightChanged, panel, follow, Qt::DirectConnection));
    record.connections.push_back(
        QObject::connect(panel, &QGraphicsObject::rotationChanged, panel, follow, Qt::DirectConnection));
    record.connections.push_back(
        QObject::connect(panel, &QGraphicsObject::scaleChanged, panel, follow, Qt::DirectConnection));
    m_impl->panels[orientation] = std::move(record);
}

void DualPanelPositioningStrategy::UpdatePositions(const Context& context)
{
    m_impl->FilterDeadItems();
    const QRect& area = context.area.rect;
    // Inclusive edges make an empty area one whose left exceeds its right. The size test must
    // precede the lookups below, since operator[] would insert an empty record for a missing
    // panel.
    if (!context.paintDevice || area.left() > area.right() || area.top() > area.bottom()
        || m_impl->panels.size() != 2 || m_impl->busy)
        return;
    m_impl->busy = true;
    // Remembered for the change signals, and only after the checks above, so a rejected update
    // doesn't replace the last usable context.
    m_impl->context = WeakPositioningContext(context);
    m_impl->horizontal = m_impl->panels[Horizontal].panel;
    m_impl->vertical = m_impl->panels[Vertical].panel;
    m_impl->h = GetEffectiveGeometry(*m_impl->horizontal).size();
    m_impl->v = GetEffectiveGeometry(*m_impl->vertical).size();
    m_impl->outer = GetOuterRect(area);
    // All placements are tried within the available areas before the first one may cover parts the
    // desktop reserves, such as a task bar.
    if (!m_impl->TryAll(area, ScreenType::Available) && !m_impl->TryAll(area, ScreenType::Full))
    {
        m_impl->MoveToDefault();
        // Updates can follow every size change, so only the first ten failures are logged.
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": Positioning failed!";
    }
    m_impl->busy = false;
}

const std::shared_ptr<IScreenLayout>& DualPanelPositioningStrategy::GetScreenLayout() const
{
    return m_impl->screens;
}
}
