#pragma once

// The stroke that shape items actually draw: a stored thickness below 1 (the drawing panel's
// slider starts at 0) is drawn 1 pixel wide, so that pens, caps and heads never collapse.

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QPen>

namespace Korvel::VovudEro::VovudEroShape
{
int DrawnThickness(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line);
// The outline's width on each side of the drawn line, in pixels.
double DrawnOutlineSize(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line);
// The line with its outline on both sides.
double DrawnOutlineWidth(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line);

struct StrokePens
{
    QPen main;
    QPen outline;
};

// The main pen in the shape's colour and the outline pen of the given width in its outline colour,
// both opaque with mitred joins; dashes of both pens have the same length.
StrokePens MakeStrokePens(const PhotoCore::RenderingTypeBase& colours,
                          const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line, double outlineWidth);
}
