#pragma once

// The sizes of a tile mosaic: every cell of a tiles-across by tiles-down grid is a copy of the
// photo, the whole mosaic is limited to 8192 pixels on its longer side, and the tiles are the
// limited mosaic divided by the grid (the columns and rows lost to rounding are dropped).

#include <cstdint>

namespace Korvel::PhotoCore
{
struct TileLayout
{
    static constexpr std::uint64_t MAX_MOSAIC_SIDE = 8192;

    // 64-bit throughout: the mosaic of a large grid over a large photo overflows 32 bits before
    // it is limited.
    std::uint64_t mosaicWidth = 0;
    std::uint64_t mosaicHeight = 0;
    std::uint64_t tileWidth = 0;
    std::uint64_t tileHeight = 0;

    // Throws PhotoCoreException for a grid without cells or tiles that would be empty.
    static TileLayout Of(std::uint64_t across, std::uint64_t down, std::uint32_t photoWidth, std::uint32_t photoHeight);

    // Whether the photo is larger than the limited mosaic and is shrunk to it first.
    bool ShrinksPhoto(std::uint32_t photoWidth, std::uint32_t photoHeight) const
    {
        return mosaicWidth * mosaicHeight < std::uint64_t(photoWidth) * photoHeight;
    }
};
}
