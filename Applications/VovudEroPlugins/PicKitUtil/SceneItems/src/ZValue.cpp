/*
 * Fixes the z-values of the workspace's items; among siblings Qt paints higher ones on top, and
 * fractions such as 3.1 fit between whole levels.
 */
#include <Korvel/VovudEro/PicKitUtil/ZValue.h>

#include <limits>

namespace Korvel::VovudEro::UIDefaultValue::ZValue
{
const double Default = 0.0;
const double ForegroundItem = 1.0;
const double FigureOuter = 3.0;
const double FigureOuterBorder = 3.1;
const double FigureOuterFake = 3.5;
const double FigureInner = 4.0;
const double FigureInnerBorder = 4.1;
const double FigureInnerFake = 4.5;
const double AxisItem = 5.0;
const double FigureButtonItem = 6.0;
const double GreyAreaOverlay = 6.5;
const double PathItem = 7.0;
const double PointButtonItem = 8.0;
// No finite z can exceed this, and BorderDash shares it.
const double OriginalImage = std::numeric_limits<double>::max();
const double BorderDash = std::numeric_limits<double>::max();
const double RotateItem = -1.0;
}
