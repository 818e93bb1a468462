#pragma once

// The named stacking heights of the kit's scene items.

namespace Korvel::VovudEro::UIDefaultValue::ZValue
{
extern const double Default;
extern const double ForegroundItem;
extern const double FigureOuter;
extern const double FigureOuterBorder;
extern const double FigureOuterFake;
extern const double FigureInner;
extern const double FigureInnerBorder;
extern const double FigureInnerFake;
extern const double AxisItem;
extern const double FigureButtonItem;
extern const double GreyAreaOverlay;
extern const double PathItem;
extern const double PointButtonItem;
// Above everything else: the largest finite double.
extern const double OriginalImage;
extern const double BorderDash;
extern const double RotateItem;
}
