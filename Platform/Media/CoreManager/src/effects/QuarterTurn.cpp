#include "QuarterTurn.h"

#include <algorithm>
#include <cstring>

namespace Korvel::Core::Details
{
namespace
{
constexpr std::uint32_t TILE = 64;

// One pixel of `Bytes` bytes; a fixed size lets the compiler move it as one word.
template <std::uint32_t Bytes>
struct CopyPixel
{
    void operator()(std::uint8_t* to, const std::uint8_t* from) const { std::memcpy(to, from, Bytes); }
};

// Target pixel (tx, ty) of an odd turn takes source pixel (sx, sy): clockwise sx = ty,
// sy = height - 1 - tx; counter-clockwise sx = width - 1 - ty, sy = tx. Tiles of the target are
// filled row by row, which reads one source column per target row within the tile.
template <class Copy>
void TurnOdd(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint32_t width, std::uint32_t height,
             std::uint32_t bytes, bool clockwise, std::uint8_t* target, std::ptrdiff_t targetStride, Copy copy)
{
    const std::uint32_t targetWidth = height;
    const std::uint32_t targetHeight = width;
    for (std::uint32_t ty0 = 0; ty0 < targetHeight; ty0 += TILE)
    {
        const std::uint32_t ty1 = std::min(targetHeight, ty0 + TILE);
        for (std::uint32_t tx0 = 0; tx0 < targetWidth; tx0 += TILE)
        {
            const std::uint32_t tx1 = std::min(targetWidth, tx0 + TILE);
            for (std::uint32_t ty = ty0; ty < ty1; ++ty)
            {
                std::uint8_t* out = target + std::ptrdiff_t(ty) * targetStride + std::size_t(tx0) * bytes;
                const std::uint32_t sx = clockwise ? ty : width - 1 - ty;
                if (clockwise)
                {
                    const std::uint8_t* in = source + std::ptrdiff_t(height - 1 - tx0) * sourceStride + std::size_t(sx) * bytes;
                    for (std::uint32_t tx = tx0; tx < tx1; ++tx, out += bytes, in -= sourceStride)
                        copy(out, in);
                }
                else
                {
                    const std::uint8_t* in = source + std::ptrdiff_t(tx0) * sourceStride + std::size_t(sx) * bytes;
                    for (std::uint32_t tx = tx0; tx < tx1; ++tx, out += bytes, in += sourceStride)
                        copy(out, in);
                }
            }
        }
    }
}

template <class Copy>
void TurnHalf(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint32_t width, std::uint32_t height,
              std::uint32_t bytes, std::uint8_t* target, std::ptrdiff_t targetStride, Copy copy)
{
    for (std::uint32_t ty = 0; ty < height; ++ty)
    {
        const std::uint8_t* in = source + std::ptrdiff_t(height - 1 - ty) * sourceStride + std::size_t(width - 1) * bytes;
        std::uint8_t* out = target + std::ptrdiff_t(ty) * targetStride;
        for (std::uint32_t tx = 0; tx < width; ++tx, out += bytes, in -= bytes)
            copy(out, in);
    }
}

template <class Copy>
void Turn(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint32_t width, std::uint32_t height,
          std::uint32_t bytes, int turns, std::uint8_t* target, std::ptrdiff_t targetStride, Copy copy)
{
    switch (turns)
    {
    case 1:
    case 3:
        TurnOdd(source, sourceStride, width, height, bytes, turns == 1, target, targetStride, copy);
        break;
    case 2:
        TurnHalf(source, sourceStride, width, height, bytes, target, targetStride, copy);
        break;
    default:
        for (std::uint32_t y = 0; y < height; ++y)
            std::memcpy(target + std::ptrdiff_t(y) * targetStride, source + std::ptrdiff_t(y) * sourceStride,
                        std::size_t(width) * bytes);
        break;
    }
}
}

void TurnPlane(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint32_t width, std::uint32_t height,
               std::uint32_t bytes, int turns, std::uint8_t* target, std::ptrdiff_t targetStride)
{
    if (width == 0 || height == 0)
        return;
    switch (bytes)
    {
    case 1:
        return Turn(source, sourceStride, width, height, 1, turns, target, targetStride, CopyPixel<1>());
    case 2:
        return Turn(source, sourceStride, width, height, 2, turns, target, targetStride, CopyPixel<2>());
    case 3:
        return Turn(source, sourceStride, width, height, 3, turns, target, targetStride, CopyPixel<3>());
    case 4:
        return Turn(source, sourceStride, width, height, 4, turns, target, targetStride, CopyPixel<4>());
    case 8:
        return Turn(source, sourceStride, width, height, 8, turns, target, targetStride, CopyPixel<8>());
    default:
        return Turn(source, sourceStride, width, height, bytes, turns, target, targetStride,
                    [bytes](std::uint8_t* to, const std::uint8_t* from) { std::memcpy(to, from, bytes); });
    }
}
}
