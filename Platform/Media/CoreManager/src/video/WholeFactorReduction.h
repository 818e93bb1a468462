#pragma once

// Reduction of 8-bit packed RGB pictures by whole factors, as the average of each block.

#include "video/ImageScaler.h"

namespace Korvel::Core::Details
{
// For a destination of the source's pixel format that is fx times narrower and fy times lower
// than the source (fx and fy from 1 to 16, not both 1), each destination pixel becomes the
// rounded average of the fx x fy source pixels under it, every byte of the pixel alike (alpha and
// padding included). At 2:1 that is bilinear sampling at the destination's pixel centres, which
// lie midway between four source pixels. Formats: RGB24, BGR24 and the four-byte RGB orders with
// alpha or padding. Larger pictures are reduced in bands of rows side by side, each band exactly
// as the whole would be.
// Answers false, writing nothing, for any other pair of images.
bool ReduceByWholeFactors(const ImageRef& source, const ImageRef& destination);
// The same in at most `bands` bands (at least one).
bool ReduceByWholeFactors(const ImageRef& source, const ImageRef& destination, int bands);

// Whole factors by which a reduction from `source` to `destination` can average blocks first.
struct BlockFactors
{
    int x = 1;
    int y = 1;
    bool Any() const { return x > 1 || y > 1; }
};
// For a pair ReduceByWholeFactors takes, the largest factors on each side that divide the
// source's side and leave at least twice the destination's (1 where there is none: a side less
// than four times the destination's, or without such a divisor); {1, 1} for any other pair.
BlockFactors BlocksBeforeReduction(const ImageRef& source, const ImageRef& destination);
}
