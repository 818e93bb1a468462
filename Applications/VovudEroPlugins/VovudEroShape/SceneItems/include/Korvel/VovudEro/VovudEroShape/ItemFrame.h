#pragma once

// The size of the store's current frame, which shape lengths and sizes are fractions of.

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

#include <QSizeF>

namespace Korvel::VovudEro::VovudEroShape
{
// Width and height of the current frame; an empty size when the store holds no step yet.
QSizeF CurrentFrameSize(const PhotoCore::IPhotoCoreShape& store);

// Whether the frame can turn fractions into pixels; logs once per process the first time it
// cannot, since every layout step would otherwise become NaN.
bool IsDrawableFrame(const QSizeF& frame);
}
