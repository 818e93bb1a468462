#pragma once

#include <Korvel/Proc/IDataVideo.h>

#include <cstddef>
#include <cstdint>

namespace Korvel::Util::Details
{
// Writes the frame's pixels as BGRA (straight alpha; 255 where the format has none) into
// memory of the frame's size with `stride` bytes per row. Packed RGB formats are reordered
// byte for byte; YUV and planar formats go through libswscale. Formats outside the pixel
// format table, and frames too small for their size, throw ProcException.
void ConvertToBgra(const Proc::IDataVideo& frame, std::uint8_t* destination, std::ptrdiff_t stride);
}
