#pragma once

// Whether a picture has a fully transparent pixel, read in place where its alpha is one byte of
// each four-byte pixel.

#include <Korvel/Proc/IDataVideo.h>

#include <optional>

namespace Korvel::PhotoCore
{
// For ARGB, ABGR, RGBA and BGRA frames: whether some pixel's alpha is 0. No answer for any other
// format. A large picture is read by a few threads side by side, all joined before the answer.
std::optional<bool> HasTransparentPixel(const Proc::IDataVideo& frame);
}
