#include "CaptureOverlays/NonOverlappedRegionProvider.h"

#include "Common/PlatformHelpers.h"
#include "Native/Services.h"
#include "Native/WindowList.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

#include <optional>
#include <vector>

namespace Korvel::Rv
{
namespace
{
// System windows that do not hide what lies beneath them for this purpose.
bool IsIgnoredWindow(const std::string& owner, const std::string& name)
{
    return owner == "SystemUIServer" || owner == "Dock" || (owner == "Window Server" && (name == "Menubar" || name == "Cursor")) ||
           (owner == "Finder" && name.empty());
}
}

struct NonOverlappedRegionProvider::Impl
{
    explicit Impl(const QWidget* widget)
    {
        const QWidget* window = widget ? widget->window() : nullptr;
        if (!window)
            return;
        const auto number = static_cast<std::uint32_t>(const_cast<QWidget*>(window)->winId());
        std::shared_ptr<Native::IWindowList> list = Native::Services::WindowList();
        if (number != 0 && list)
            above = list->AboveWindow(number);
    }

    // Front to back; none when the overlay has no native window.
    std::optional<std::vector<CFDictionaryPtr>> above;
};

NonOverlappedRegionProvider::NonOverlappedRegionProvider(const QWidget* widget)
    : m_impl(new Impl(GetWindow(widget)))
{
}

NonOverlappedRegionProvider::NonOverlappedRegionProvider(const QGraphicsItem* item)
    : m_impl(new Impl(GetWindow(item)))
{
}

NonOverlappedRegionProvider::~NonOverlappedRegionProvider() = default;

QRegion NonOverlappedRegionProvider::GetNonOverlappedRegion(const QRegion& region) const
{
    if (!m_impl->above)
        return region;
    QRegion left = region;
    for (const CFDictionaryPtr& window : *m_impl->above)
    {
        const QRect bounds = QRectFromCGRect(Korvel::Util::GetWindowBoundsFromWindowDescriptionDict(window));
        if ((left & bounds).isEmpty())
            continue;
        if (!IsIgnoredWindow(Korvel::Util::GetWindowOwnerNameFromWindowDescriptionDict(window),
                             Korvel::Util::GetWindowNameFromWindowDescriptionDict(window)))
            left -= bounds;
    }
    return left;
}

QWidget* NonOverlappedRegionProvider::GetWindow(const QWidget* widget)
{
    return widget ? widget->window() : nullptr;
}

QWidget* NonOverlappedRegionProvider::GetWindow(const QGraphicsItem* item)
{
    if (!item || !item->scene() || item->scene()->views().isEmpty())
        return nullptr;
    const QPointF centre = item->mapToScene(item->boundingRect().center());
    const QList<QGraphicsView*> views = item->scene()->views();
    for (QGraphicsView* view : views)
    {
        const QRectF visible(view->mapToScene(QPoint(0, 0)), view->mapToScene(QPoint(view->width(), view->height())));
        if (visible.contains(centre))
            return view->window();
    }
    return views.first()->window();
}
}
