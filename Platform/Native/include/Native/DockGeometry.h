#pragma once

#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

namespace Native
{
struct DockArea
{
    int screen = -1; // index in the given list, -1 when no screen has a Dock area
    int edge = 0;    // 0 none, 1 left, 2 bottom, 3 right
    QSize size;
};

// Finds the strip a dock takes from each screen's full and available geometry (Qt's y-down
// space, screens in Qt's order, the first match wins): a left difference is edge 1, a right
// one edge 3, a bottom one edge 2. A difference at the top only (a top panel, like a menu
// bar) is not a dock.
DockArea FindDockArea(const std::vector<std::pair<QRect, QRect>>& geometryAndAvailable);
}
