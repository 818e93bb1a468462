#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace Korvel::Util::ImageGenerator
{
// Fills a buffer of width x height pixels (4 bytes each, blue, green, red, alpha; rows of
// width * 4 bytes) with a disc whose opacity falls off as 1 - r^3 from its centre to its rim.
// The centre and the radius come from the width for both axes (callers pass square buffers);
// pixels at or beyond the radius become fully transparent. `color` holds blue, green, red and
// alpha in that order. The result is premultiplied.
void FillCircleWithAlphaGradientCubic(unsigned char* buffer, int width, int height, const unsigned char* color);

// A new QImage::Format_ARGB32_Premultiplied image of the size holding that disc.
QImage CreateCircleWithAlphaGradientCubic(const QSize& size, const QColor& color);
}
