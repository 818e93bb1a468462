#pragma once

#include <cstddef>
#include <cstdint>

namespace Korvel::Core::Details
{
// Writes the `width` x `height` pixels of `source` (`bytes` bytes each, rows `sourceStride` bytes
// apart) into `target` turned by `turns` clockwise quarter turns (0 to 3). For odd turns the target
// is `height` pixels wide and `width` rows high. The pixels are walked in square tiles, so that
// both sides stay in the cache whatever the picture's size.
void TurnPlane(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint32_t width, std::uint32_t height,
               std::uint32_t bytes, int turns, std::uint8_t* target, std::ptrdiff_t targetStride);
}
