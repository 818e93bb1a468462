// The brush stamp: the soft round profile, the index it carries, its palette colour, and the
// brush made from a picture.

#include "PaintersTestSupport.h"

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <cmath>
#include <tuple>

namespace PaintersTest
{
namespace
{
// The profile by distance from the centre: 1 up to E²/R + 1/(2R), 0 beyond R + 1/(2R), linear
// in between (E the opaque core, R the radius).
double ExpectedWeight(std::uint32_t size, int smooth, std::uint32_t row, std::uint32_t column)
{
    const double r = size * 0.5;
    // The softness is a percentage taken off the opaque core: size 100 with smooth 50 gives r = 50
    // and e = 25.
    const double e = r - smooth * r / 100.0;
    // The added 0.5 measures from the middle of the pixel, so column 3 of a brush of size 7 lies
    // at distance 0 from 3.5.
    const double d = std::hypot(column + 0.5 - r, row + 0.5 - r);
    const double inner = e * e / r + 1 / (2 * r);
    const double outer = r + 1 / (2 * r);
    if (d > outer)
        return 0;
    // For a hard brush e equals r, so inner equals outer and every distance is settled by here;
    // the division below by their difference is never reached with zero.
    if (d <= inner)
        return 1;
    // With size 100 and smooth 50, inner is 12.51 and outer 50.01, so a distance of 31.26 gives
    // 18.75 / 37.5 = 0.5, a stamp value of 100 for index 200.
    return (outer - d) / (outer - inner);
}
}

// Parameters are the brush size and its softness in percent.
class BrushProfile : public ::testing::TestWithParam<std::tuple<std::uint32_t, int>>
{
protected:
    void SetUp() override { InitializeMediaCore(); }
};

TEST_P(BrushProfile, StampValuesAreTheIndexWeightedByTheSoftCircle)
{
    const auto [size, smooth] = GetParam();
    const auto brush = CoreUtil::PhotoCoreBrush::Create(Brush(size, smooth, 200));
    const FramePtr& stamp = brush->GetBrush();
    // Must come before the pixel checks, as there is no frame to read and the expected profile
    // would divide by a radius of 0.
    if (size == 0)
    {
        EXPECT_FALSE(stamp) << "a brush of size 0 has no stamp";
        return;
    }
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->GetPixelFormat(), PIX_FMT_GRAY8);
    EXPECT_EQ(stamp->GetFrameInfo().width, size);
    EXPECT_EQ(stamp->GetFrameInfo().height, size);
    int offByOne = 0;
    for (std::uint32_t row = 0; row < size; ++row)
        for (std::uint32_t column = 0; column < size; ++column)
        {
            const double expected = 200 * ExpectedWeight(size, smooth, row, column);
            const int value = ByteAt(stamp, column, row);
            // Rounding of the float weights may move a value by one, rarely.
            ASSERT_LE(std::abs(value - expected), 1.0) << "row " << row << ", column " << column;
            // Adds 1 when the stamp is not the expected value rounded to nearest.
            offByOne += std::abs(value - std::floor(expected + 0.5)) > 0;
            if (smooth == 0)
            {
                ASSERT_TRUE(value == 0 || value == 200) << "a hard brush is 0 or the index";
            }
        }
    // Allows one percent of the pixels plus one: 1 for size 7, 101 for size 100.
    EXPECT_LE(offByOne, int(size * size / 100 + 1));
    // The centre of an odd brush holds the index, the corners of a brush of several pixels nothing.
    if (size % 2 == 1)
    {
        // The centre is at distance 0, inside the opaque part even at softness 100, where e is 0
        // but inner is still 1/(2r).
        EXPECT_EQ(ByteAt(stamp, size / 2, size / 2), 200);
    }
    // At size 7 the corner lies about 4.24 from the centre, beyond the outer limit of about 3.64.
    // The only pixel of size 1 is its centre, so it is left out.
    if (size > 2)
    {
        EXPECT_EQ(ByteAt(stamp, 0, 0), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndSoftness, BrushProfile,
                         ::testing::Combine(::testing::Values(0u, 1u, 7u, 100u), ::testing::Values(0, 50, 100)));

TEST(Brush, ANewIndexRebuildsTheStampTheSameIndexKeepsIt)
{
    InitializeMediaCore();
    const auto brush = CoreUtil::PhotoCoreBrush::Create(Brush(7, 50, 90));
    // Holding the first frame keeps its address from being reused, which the pointer comparisons
    // below depend on.
    const FramePtr first = brush->GetBrush();
    brush->SetIndex(90);
    EXPECT_EQ(brush->GetBrush().get(), first.get()) << "the same index keeps the stamp";

    brush->SetIndex(300);
    const FramePtr second = brush->GetBrush();
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(brush->GetIndex(), 300);
    // A stamp pixel is one byte, so 300 is stored as 300 - 256 = 44, while GetIndex still reports
    // 300.
    EXPECT_EQ(ByteAt(second, 3, 3), 44) << "the low byte of 300";
    EXPECT_EQ(ByteAt(first, 3, 3), 90) << "the old stamp stays as it was";
}

TEST(Brush, ColourComesFromThePaletteWithTheDefaultForOtherIndexes)
{
    InitializeMediaCore();
    const auto brush = CoreUtil::PhotoCoreBrush::Create(Brush(3));
    EXPECT_EQ(brush->GetColor(), Proc::Color(18, 255, 46, 90));
    brush->SetIndex(200);
    EXPECT_EQ(brush->GetColor(), Proc::Color(18, 255, 46, 90));
    brush->SetIndex(91);
    EXPECT_EQ(brush->GetColor(), Proc::Color(255, 0, 0, 90));
    // The same object, not an equal copy.
    EXPECT_EQ(&IPhotoCoreBrush::s_palette, &EngineTables::BrushPalette());
    EXPECT_EQ(IPhotoCoreBrush::s_palette.at(255), Proc::Color(0, 0, 0, 255)) << "black with opacity argument 0 is opaque";
}

TEST(Brush, SizesAboveTheLimitAreRefused)
{
    InitializeMediaCore();
    EXPECT_THROW(CoreUtil::PhotoCoreBrush::Create(Brush(CoreUtil::PhotoCoreBrush::MAX_SIZE + 1)), PhotoCoreException);
    // The largest 32-bit size, where adding even 1 would wrap to 0.
    EXPECT_THROW(CoreUtil::PhotoCoreBrush::Create(Brush(0xFFFFFFFFu)), PhotoCoreException);
}

TEST(Brush, ABrushMadeFromAPictureKeepsItWhateverTheIndex)
{
    InitializeMediaCore();
    const FramePtr picture = MakeFilled(PIX_FMT_GRAY8, 5, 5, 1);
    const auto brush = CoreUtil::PhotoCoreBrush::Create(picture);
    EXPECT_EQ(brush->GetIndex(), BrushIndex::INDEX_DEFAULT);
    brush->SetIndex(255);
    EXPECT_EQ(brush->GetIndex(), 255);
    // Only a stamp drawn from a size is rebuilt for a new index; here the index changes and the
    // frame stays.
    EXPECT_EQ(brush->GetBrush().get(), picture.get());
}
}
