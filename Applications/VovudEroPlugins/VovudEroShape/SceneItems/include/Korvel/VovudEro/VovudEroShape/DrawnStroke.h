#pragma once

// The stroke that shape items actually draw: a stored thickness below 1 (the drawing panel's
// slider starts at 0) is drawn 1 pixel wide, so that pens, caps and heads never collapse.

#include <Korvel/PhotoCore/ShapeKinds.h>

namespace Korvel::VovudEro::VovudEroShape
{
int DrawnThickness(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line);
// The outline's width on each side of the drawn line, in pixels.
double DrawnOutlineSize(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line);
}
