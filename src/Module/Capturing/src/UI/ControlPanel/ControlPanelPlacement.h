#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QVector>

#include <optional>

namespace Korvel::Rv::Module::Capturing::UI
{
// Where the control panel goes around a recorded area: below it, right-aligned with the area's
// 4-pixel margin; else above it; else left of it, bottom-aligned; else right of it; else inside
// the visible part of the area at its bottom-right corner; else centred on the nearest edge point
// of the nearest screen, kept inside that screen. `area` and `screens` (the screens' available
// geometries, in screen order) are in the same scene coordinates. No screens: no position.
std::optional<QPointF> PlaceControlPanel(const QRect& area, const QSizeF& panel, const QVector<QRect>& screens);
}
