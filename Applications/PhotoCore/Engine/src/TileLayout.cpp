/*
 * Computes the mosaic at full size, scales it down to the side limit with its proportions kept,
 * and divides by the grid last, so the tiles always fit the limited mosaic.
 */
#include "TileLayout.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::PhotoCore
{
TileLayout TileLayout::Of(std::uint64_t across, std::uint64_t down, std::uint32_t photoWidth, std::uint32_t photoHeight)
{
    if (across == 0 || down == 0)
        BOOST_THROW_EXCEPTION(AddStack(PhotoCoreException() << TagDescription("The tile grid has no cells")));

    TileLayout layout;
    layout.mosaicWidth = across * photoWidth;
    layout.mosaicHeight = down * photoHeight;
    if (layout.mosaicWidth >= layout.mosaicHeight && layout.mosaicWidth > MAX_MOSAIC_SIDE)
    {
        // The shorter side goes first because the ratio needs the longer side's old value: 16000 x
        // 12000 becomes 8192 x 6144.
        layout.mosaicHeight = layout.mosaicHeight * MAX_MOSAIC_SIDE / layout.mosaicWidth;
        layout.mosaicWidth = MAX_MOSAIC_SIDE;
    }
    else if (layout.mosaicWidth < layout.mosaicHeight && layout.mosaicHeight > MAX_MOSAIC_SIDE)
    {
        layout.mosaicWidth = layout.mosaicWidth * MAX_MOSAIC_SIDE / layout.mosaicHeight;
        layout.mosaicHeight = MAX_MOSAIC_SIDE;
    }
    layout.tileWidth = layout.mosaicWidth / across;
    layout.tileHeight = layout.mosaicHeight / down;
    // The division gives 0 when a side has fewer pixels than cells.
    if (layout.tileWidth == 0 || layout.tileHeight == 0)
        BOOST_THROW_EXCEPTION(AddStack(PhotoCoreException() << TagDescription("The tiles would be empty")));
    return layout;
}
}
