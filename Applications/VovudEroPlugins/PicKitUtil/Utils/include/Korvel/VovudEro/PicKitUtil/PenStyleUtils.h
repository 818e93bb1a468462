#pragma once

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QVector>
#include <Qt>

#include <cstdint>

namespace Korvel::VovudEro
{
// The stored line style of line-like shapes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot;
// any other value reads as solid.
using StyleType = std::int32_t;

Qt::PenStyle ConvertPenStyleToQt(StyleType style);

// The dash pattern of the style for QPen::setDashPattern, in pen widths; empty for a solid line
// (callers then set Qt::SolidLine instead).
QVector<double> ConvertPenStyleToPattern(StyleType style);

// The outline's width in pixels: 0 below the smallest stored fraction, else the fraction of the
// line width. Shape items widen their outline pen to twice this plus the line width.
double OutlineSize(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line);
}
