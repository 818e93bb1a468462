#pragma once

#include <Korvel/Proc/Details/PlaneTemplate.h>

#include <cstddef>
#include <cstdint>

namespace Korvel::Util::Details
{
// Copies `rows` rows of `rowBytes` bytes from the plane into memory with `stride` bytes per row.
// The plane must hold at least that much; otherwise ProcException.
void CopyRows(Proc::PlaneView source, std::uint8_t* destination, std::ptrdiff_t stride, std::size_t rowBytes,
              std::uint32_t rows);

// Sets byte `index` of every `pixelBytes`-byte pixel of the rows to `value`.
void SetPixelByte(std::uint8_t* data, std::ptrdiff_t stride, std::uint32_t width, std::uint32_t rows,
                  unsigned pixelBytes, unsigned index, std::uint8_t value);
}
