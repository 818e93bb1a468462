#pragma once

#include <QPoint>
#include <QRect>

namespace Korvel::Rv::Service::DesktopCanvas
{
// Maps an inclusive rectangle through a point mapping: the top-left corner and the point just
// past the bottom-right corner are mapped, and the result ends one pixel before the second.
template <class MapPoint>
QRect MapRectCorners(const QRect& rect, MapPoint map)
{
    const QPoint first = map(rect.topLeft());
    const QPoint second = map(QPoint(rect.right() + 1, rect.bottom() + 1));
    return QRect(first, second - QPoint(1, 1));
}
}
