#pragma once

#include "Korvel/Rv/UI/SidebarTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Korvel::Rv
{
struct DockGeometry;
}

namespace Korvel::Rv::UI::SidebarPlacement
{
// The gap kept between the sidebar and a Dock on a far side, beyond the Dock's thickness.
constexpr int DOCK_MARGIN = 30;

// The sizes the style sheet gives the panel: vertical for the left and right edges,
// horizontal for the top and bottom edges.
struct Sizes
{
    QSize verticalMaximum;
    QSize verticalMinimum;
    QSize horizontalMaximum;
    QSize horizontalMinimum;
};

// The edge of `area` nearest to `window`. On the Dock's screen the Dock's side counts as far
// as the four distances together, so it wins only when nothing else is nearer. Ties go to
// `current`, then right, left, top, bottom.
ScreenEdge NearestEdge(const QRect& area, const QRect& window, const DockGeometry& dock, int windowScreen,
                       ScreenEdge current);

QSize TargetSize(const Sizes& sizes, ScreenEdge edge, SidebarUiState state);

// Flush with `edge` of `area`, at `position` along the edge where it fits, pushed back inside
// where it does not, and clear of a Dock at the bottom (left and right edges) or on the left
// or right (top and bottom edges).
QRect TargetRect(const QRect& area, ScreenEdge edge, const QSize& size, const QPoint& position,
                 const DockGeometry& dock);

// The place without a usable stored position: vertically centred at the right edge of the
// primary screen's available area, or at its left edge when the Dock is on the right of the
// first screen. `edge` receives the edge chosen.
QRect DefaultRect(const QRect& primaryArea, const QSize& verticalMaximum, const DockGeometry& dock, ScreenEdge& edge);
}
