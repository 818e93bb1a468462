#pragma once

// A highlighter's fill: a rectangle multiplied onto what the painter has painted so far.

class QBrush;
class QPainter;
class QRectF;

namespace Korvel::VovudEro::VovudEroShape
{
// Fills `rect` as painter.fillRect does in the painter's current state. An opaque colour
// multiplied at full opacity onto whole pixels of a premultiplied picture (what a still is) is
// worked out here on the pixels the fill covers, with the raster engine's own arithmetic, so the
// picture is the same to the bit; every other case goes to the painter.
void FillMultiplied(QPainter& painter, const QRectF& rect, const QBrush& brush);
}
