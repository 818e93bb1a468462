#pragma once

#include <Korvel/Proc/IDataVideo.h>

namespace Korvel::Core::Details
{
// Converts the frequent decoder outputs to the 3- and 4-byte BGR formats with libyuv's SIMD
// kernels: YUV420P / YUVJ420P to BGR24 or BGRA, RGB24 to BGR24, RGBA to BGRA; and 3-byte pictures
// (RGB24, BGR24) to the 4-byte formats with alpha (ARGB, RGBA, ABGR, BGRA; alpha 255), as the
// engine hands them out. Both frames must have the same size. False for any other pair of formats.
bool TryFastColourConversion(const Proc::IDataVideo& source, Proc::IDataVideo& destination);
}
