#pragma once

// Reduction of large pictures by area averaging, for the picture item's resized copy.

#include <QImage>
#include <QSize>

namespace Korvel::VovudEro::detail
{
// The picture reduced to `target` (neither side larger than the picture's, neither empty): each
// pixel is the mean of the picture's pixels under it, pixels partly under it weighted by their
// share. The picture's rows are read in place, once, by a few threads that each make one band of
// the result. RGB32, ARGB32 and ARGB32 premultiplied pictures keep their format; others are
// converted to RGB32 or ARGB32 premultiplied first. Null when memory for the result is missing.
QImage ScaleDownByArea(const QImage& picture, QSize target);
}
