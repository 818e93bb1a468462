/*
 * Rectangle helpers for the panel strategies, which measure items in the scene, test them against
 * a screen and find the screen to use.
 */
#include "PanelGeometry.h"

namespace Korvel::Rv::Service::AreaSelector::PanelGeometry
{
namespace
{
QRect Pick(const IScreenLayout::Screen& screen, ScreenType type)
{
    return type == ScreenType::Full ? screen.geometry : screen.available;
}
}

// Rounds outwards, so a span of 10.2 to 20.7 becomes 10 to 21 and no part of the item is left out.
QRectF GetEffectiveGeometry(const QGraphicsItem& item)
{
    return QRectF(item.mapToScene(item.boundingRect()).boundingRect().toAlignedRect());
}

QRectF GetOuterRect(const QRect& area)
{
    return QRectF(area.left() - 4, area.top() - 4, area.width() + 8, area.height() + 8);
}

bool Fits(const QRectF& screen, const QRectF& candidate)
{
    return screen.intersected(candidate) == candidate;
}

QRectF GetScreenRectForPoint(const IScreenLayout& layout, const QPointF& point, ScreenType type)
{
    const QPoint p = point.toPoint();
    // The full geometry is searched even for an available rectangle, so a point over a reserved
    // strip still finds its screen.
    for (const auto& screen : layout.GetScreens())
        if (screen.geometry.contains(p))
            return QRectF(Pick(screen, type));
    return {};
}

QRect GetPrimaryScreenRect(const IScreenLayout& layout, ScreenType type)
{
    const auto screens = layout.GetScreens();
    const int primary = layout.GetPrimaryScreenIndex();
    // The index can be 0 with no screens at all.
    if (primary < 0 || primary >= int(screens.size()))
        return {};
    return Pick(screens[primary], type);
}
}
