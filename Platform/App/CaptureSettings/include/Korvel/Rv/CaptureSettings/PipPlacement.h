#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

#include <QRect>
#include <QSize>

namespace Korvel::Rv
{
// Where a picture-in-picture of size `pip` sits on a main picture of size `frame`: scaled so that
// its smaller side is `scale` of the frame's smaller side (sides truncated), placed at `position`
// (top right, bottom right, bottom left, top left, top centre, bottom centre, centre; any other
// value the top-left corner) without margin, an odd x or y moved one pixel right or down. The
// recorder draws it there and the editor puts it back there.
QRect CalculatePipPlacement(const QSize& frame, const QSize& pip, double scale, PIPPosition position);
}
