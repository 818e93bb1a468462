// The sizes of the tile mosaic: the limit of its longer side, the tiles it divides into, when the
// photo is shrunk first, and grids that cannot be laid out.

#include "TileLayout.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <gtest/gtest.h>

using Korvel::PhotoCore::PhotoCoreException;
using Korvel::PhotoCore::TileLayout;

TEST(PicCoreEngineTileLayout, TheMosaicIsLimitedTo8192AndDividedIntoTiles)
{
    struct Case
    {
        const char* name;
        std::uint64_t across, down;
        std::uint32_t width, height;
        std::uint64_t mosaicWidth, mosaicHeight, tileWidth, tileHeight;
        bool shrinks;
    };
    const Case cases[] = {
        {"2 x 2 on 1000 x 800", 2, 2, 1000, 800, 2000, 1600, 1000, 800, false},
        {"10 x 10 on 1000 x 800", 10, 10, 1000, 800, 8192, 6553, 819, 655, false},
        {"3 x 1 on 6000 x 4000", 3, 1, 6000, 4000, 8192, 1820, 2730, 1820, true},
        {"1 x 3 on 4000 x 6000", 1, 3, 4000, 6000, 1820, 8192, 1820, 2730, true},
        // Mosaics whose sides times 8192 need more than 32 bits.
        {"300 x 300 on 2000 x 2000", 300, 300, 2000, 2000, 8192, 8192, 27, 27, false},
        {"200 x 300 on 3000 x 4000", 200, 300, 3000, 4000, 4096, 8192, 20, 27, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TileLayout layout = TileLayout::Of(c.across, c.down, c.width, c.height);
        EXPECT_EQ(layout.mosaicWidth, c.mosaicWidth);
        EXPECT_EQ(layout.mosaicHeight, c.mosaicHeight);
        EXPECT_EQ(layout.tileWidth, c.tileWidth);
        EXPECT_EQ(layout.tileHeight, c.tileHeight);
        EXPECT_EQ(layout.ShrinksPhoto(c.width, c.height), c.shrinks);
    }
}

TEST(PicCoreEngineTileLayout, AGridWithoutCellsOrWithEmptyTilesIsRefused)
{
    EXPECT_THROW(TileLayout::Of(0, 0, 100, 100), PhotoCoreException);
    EXPECT_THROW(TileLayout::Of(0, 3, 100, 100), PhotoCoreException);
    EXPECT_THROW(TileLayout::Of(3, 0, 100, 100), PhotoCoreException);
    // 10000 tiles across a 100-pixel photo: the limited mosaic is not one row high.
    EXPECT_THROW(TileLayout::Of(10000, 1, 100, 100), PhotoCoreException);
}
