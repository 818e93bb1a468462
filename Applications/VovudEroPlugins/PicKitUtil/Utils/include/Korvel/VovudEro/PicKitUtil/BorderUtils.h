#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The dashed two-tone selection border of scene groups.
namespace Korvel::VovudEro::BorderUtils
{
// Width of the light stroke in device pixels; the dark one under it is twice as wide.
extern const double Thickness;   // 1.5
extern const QColor Color;        // (210, 210, 210)
extern const QColor OutlineColor; // (0, 0, 0)

// Paints the border just inside the rectangle: light dashes of 7.5 device pixels centred on dark
// ones at any zoom, the gaps showing what lies below; nothing inside the rectangle is painted
// over. The painter's state is left as it was.
void PaintBorder(QPainter* painter, const QRectF& rect);
}
