#pragma once

#include "video/ImageScaler.h"

namespace Korvel::Core::Details
{
// Converts a 4-byte-per-pixel blue-green-red(-alpha) picture to limited-range YUV 4:2:0 of the
// same size, byte for byte as libyuv's ARGBToI420 does (BT.601, the same matrix and range swscale
// uses by default), several times faster than swscale's generic path: in one pass over each row
// pair where the processor has AVX2, through libyuv otherwise; pictures of more than 5 million
// pixels are converted in up to four bands side by side. Answers false, converting nothing, for any other pair of
// formats or sizes; the caller then uses swscale.
bool ConvertRgbToYuv420Fast(const ImageRef& source, const ImageRef& destination);

// The same conversion through libyuv's row functions alone, as where the processor has no AVX2.
bool ConvertRgbToYuv420ThroughLibyuv(const ImageRef& source, const ImageRef& destination);
}
