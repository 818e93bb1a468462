#pragma once

#include <Korvel/Proc/IDataVideo.h>

#include <cstdint>
#include <vector>

namespace Korvel::Proc::Photo
{
// The frame as a baseline JPEG (JFIF, 4:2:0) at the quality (1 to 100), encoded by libjpeg straight
// from the frame's own pixel order; a density above 0 is written as dots per inch. GRAY8, RGB24,
// BGR24 and the 4-byte formats (alpha left out) are taken; others, and libjpeg's failures, throw
// EffectException.
std::vector<std::uint8_t> EncodeJpeg(const IDataVideo& frame, int quality, int dotsPerInch);
}
