/*
 * Computes the sidebar's edge, size and rectangle from values passed in, keeping no state of its
 * own. The edge comes first, then the size for that edge and state, then the rectangle, which is
 * kept clear of the Dock and inside the area. A separate function gives the starting place on the
 * primary screen.
 */
#include "SidebarPlacement.h"

#include "Common/PlatformHelpers.h"

#include <algorithm>

namespace Korvel::Rv::UI::SidebarPlacement
{
namespace
{
constexpr int DOCK_LEFT = 1;
constexpr int DOCK_BOTTOM = 2;
constexpr int DOCK_RIGHT = 3;
}

// In an area of 1920 x 1080 at (0, 0), a 200 x 400 window at (1700, 300) has the distances top
// 300, bottom 380, left 1700 and right 20, so Right wins. With the Dock on the right of that
// screen, right becomes 2400 and Top wins with 300.
ScreenEdge NearestEdge(const QRect& area, const QRect& window, const DockGeometry& dock, int windowScreen,
                       ScreenEdge current)
{
    int top = window.top() - area.top();
    int bottom = area.bottom() - window.bottom();
    int left = window.left() - area.left();
    int right = area.right() - window.right();
    if (dock.edge != 0 && windowScreen == dock.screen)
    {
        // For a window inside the area the sum is at least as large as each single distance, so
        // the Dock's edge loses unless the others are 0.
        const int sum = top + bottom + left + right;
        if (dock.edge == DOCK_LEFT)
            left = sum;
        else if (dock.edge == DOCK_BOTTOM)
            bottom = sum;
        else if (dock.edge == DOCK_RIGHT)
            right = sum;
    }
    const int nearest = std::min({top, bottom, left, right});
    // On a tie the current edge wins, which keeps the sidebar from jumping. Otherwise the order is
    // right, left, top, bottom.
    if (current == Right && right == nearest)
        return Right;
    if (current == Left && left == nearest)
        return Left;
    if (current == Top && top == nearest)
        return Top;
    if (current == Bottom && bottom == nearest)
        return Bottom;
    if (right == nearest)
        return Right;
    if (left == nearest)
        return Left;
    if (top == nearest)
        return Top;
    return Bottom;
}

QSize TargetSize(const Sizes& sizes, ScreenEdge edge, SidebarUiState state)
{
    // States other than Compacted, Hidden among them, get the full size.
    const bool compacted = state == Compacted;
    if (edge == Left || edge == Right)
        return compacted ? sizes.verticalMinimum : sizes.verticalMaximum;
    return compacted ? sizes.horizontalMinimum : sizes.horizontalMaximum;
}

QRect TargetRect(const QRect& area, ScreenEdge edge, const QSize& size, const QPoint& position,
                 const DockGeometry& dock)
{
    const int w = size.width();
    const int h = size.height();
    // One past the area's right and bottom, in coordinates: a Dock's margin is measured from
    // there, whatever screen the area belongs to.
    const int areaEndX = area.right() + 1;
    const int areaEndY = area.bottom() + 1;
    int x = 0;
    int y = 0;
    if (edge == Left || edge == Right)
    {
        x = edge == Left ? area.left() : areaEndX - w;
        // The Dock is tested before the area's end, as its limit is the tighter one. With the area
        // ending at 1080, a Dock 80 high and a sidebar 400 high at y = 700, the end at 1100 passes
        // 1000, so y becomes 600 - DOCK_MARGIN.
        if (dock.edge == DOCK_BOTTOM && position.y() + h > areaEndY - dock.size.height())
            y = areaEndY - dock.size.height() - h - DOCK_MARGIN;
        else if (position.y() + h > areaEndY)
            y = areaEndY - h;
        else
            y = std::max(position.y(), area.top());
    }
    else
    {
        y = edge == Top ? area.top() : areaEndY - h;
        // A Dock on the right or left limits the position first; after that the sidebar is just
        // kept between the area's two ends.
        if (dock.edge == DOCK_RIGHT && position.x() + w > areaEndX - dock.size.width())
            x = areaEndX - dock.size.width() - w - DOCK_MARGIN;
        else if (dock.edge == DOCK_LEFT && position.x() < area.left() + dock.size.width())
            x = area.left() + dock.size.width() + DOCK_MARGIN;
        else if (position.x() < area.left())
            x = area.left();
        else if (position.x() + w > areaEndX)
            x = areaEndX - w;
        else
            x = position.x();
    }
    return QRect(QPoint(x, y), size);
}

QRect DefaultRect(const QRect& primaryArea, const QSize& verticalMaximum, const DockGeometry& dock, ScreenEdge& edge)
{
    // The right edge is the default unless the Dock is there on screen 0. In a 1920 x 1080 area at
    // (0, 0), a 200 x 400 sidebar goes to x = 1720, y = 540 - 200 = 340.
    const bool dockOnTheRightOfFirstScreen = dock.screen == 0 && dock.edge == DOCK_RIGHT;
    edge = dockOnTheRightOfFirstScreen ? Left : Right;
    const int w = verticalMaximum.width();
    const int h = verticalMaximum.height();
    const int x = dockOnTheRightOfFirstScreen ? primaryArea.left() : primaryArea.right() + 1 - w;
    const int y = primaryArea.top() + primaryArea.height() / 2 - h / 2;
    return QRect(x, y, w, h);
}
}
