/*
 * Checks the addressing done by PlaneTemplate and the row copy of CopyPlane on a small buffer.
 * Each source byte equals its own offset, so reading one through a view shows which address the
 * view computed.
 */
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/Details/PlaneTemplate.h>
#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace
{
using Korvel::Proc::Details::PlaneTemplate;

// A 6 x 4 picture of 2-byte pixels in rows of 16 bytes (4 bytes of padding); byte = row * 16 + column.
struct Picture
{
    // 4 rows of 16 bytes, padding included.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(64);
    Picture() { std::iota(bytes.begin(), bytes.end(), 0); }
    // Stride 16, row width 6 * 2 = 12 bytes, 4 rows, 2 bytes per pixel.
    PlaneTemplate<false> View() { return PlaneTemplate<false>(bytes.data(), 16, 12, 4, 2); }
};

TEST(PlaneTemplate, OffsetsAndSubplanesAddressPixels)
{
    Picture picture;
    const PlaneTemplate<true> view = picture.View();
    // 12 * 4: the padding does not count towards the size.
    EXPECT_EQ(view.GetSize(), 48u);
    EXPECT_EQ(*view.GetOffsetPtr(2, 1), 16 + 4);

    // Starts at pixel (1, 2) and spans 3 x 2 pixels, so a row is 3 * 2 = 6 bytes and the first
    // byte lies at 2 * 16 + 2 = 34.
    const auto sub = view.MakeSubplane(1, 2, 3, 2, 2);
    EXPECT_EQ(sub.GetRowWidth(), 6u);
    EXPECT_EQ(sub.GetRowCount(), 2u);
    EXPECT_EQ(*sub.GetData(), 2 * 16 + 2);
    EXPECT_EQ(*sub.GetOffsetPtr(0, 1), 3 * 16 + 2);

    // A chroma plane subsampled by 2 in both directions: partial pixels round outward.
    const auto chroma = view.MakeSubplane(1, 1, 4, 3, 1, 1, 1);
    EXPECT_EQ(chroma.GetRowWidth(), 3u); // columns 0..2 of (1 + 4) / 2 rounded up
    // Rows 0..1, as (1 + 3) / 2 = 2.
    EXPECT_EQ(chroma.GetRowCount(), 2u);

    // 4 + 3 = 7 pixels exceed the 6 in a row; below, 3 + 2 = 5 rows exceed the 4 of the plane.
    EXPECT_THROW(view.MakeSubplane(4, 0, 3, 1, 2), std::out_of_range);
    EXPECT_THROW(view.MakeSubplane(0, 3, 1, 2, 2), std::out_of_range);
}

TEST(PlaneTemplate, BottomUpMemoryIsReadTopDown)
{
    Picture picture;
    // The pointer is still the start of the buffer; the flag makes row 0 the last row in memory,
    // at 3 * 16 = 48.
    const PlaneTemplate<true> flipped(picture.bytes.data(), 16, 12, 4, 2, true);
    EXPECT_EQ(*flipped.GetRow(0), 48);
    EXPECT_EQ(*flipped.GetRow(3), 0);
    EXPECT_EQ(flipped.GetStride(), -16);
}

TEST(CopyPlane, CopiesRowsAndRejectsDifferentSizes)
{
    Picture source;
    // Source bytes run from 0 to 63, so 0xEE cannot be mistaken for a copied one.
    std::vector<std::uint8_t> target(4 * 20, 0xEE); // wider stride than the source
    Korvel::Proc::CopyPlane(source.View(), PlaneTemplate<false>(target.data(), 20, 12, 4, 2));
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 12; ++column)
            EXPECT_EQ(target[row * 20 + column], row * 16 + column);
        // Column 12 is the first byte after the 12 copied ones.
        EXPECT_EQ(target[row * 20 + 12], 0xEE) << "padding must stay untouched";
    }

    // A row width of 10 against 12 is refused, and so are 3 rows against 4 below.
    EXPECT_THROW(Korvel::Proc::CopyPlane(source.View(), PlaneTemplate<false>(target.data(), 20, 10, 4, 2)),
                 Korvel::Proc::ProcException);
    EXPECT_THROW(Korvel::Proc::CopyPlane(source.View(), PlaneTemplate<false>(target.data(), 20, 12, 3, 2)),
                 Korvel::Proc::ProcException);
}
}
