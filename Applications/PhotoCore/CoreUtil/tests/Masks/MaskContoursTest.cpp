#include "MasksTestSupport.h"

#include <Korvel/PhotoCore/MaskContours.h>

#include <Korvel/Proc/SmoothContour.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace MasksTest;
using Korvel::PhotoCore::CoreUtil::MaskContours;

namespace
{
// Smallest and largest x and y of all the points.
std::array<int, 4> Bounds(const IMaskContours::Contours& contours)
{
    std::array<int, 4> box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const auto& contour : contours)
        for (const Point& p : contour)
            box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x), std::max(box[3], p.y)};
    return box;
}

class PicCoreMasksContoursTest : public EngineFixture
{
};
}

// On a 100 x 50 picture the rectangle {left 10, right 20, top 5, bottom 15} may move by at most
// 80 to the right and 5 up; a shift that keeps it inside is kept whole.
TEST_F(PicCoreMasksContoursTest, CheckShiftKeepsTheRectangleInside)
{
    Open(Picture(PIX_FMT_RGB24, 100, 50));
    const Proc::CropInfo rect{10, 20, 5, 15};
    const auto contours = MaskContours::Create(*engine, rect);
    contours->SetMask(RectangleMask(100, 50, rect), rect);
    const struct
    {
        Point shift, kept;
    } cases[] = {{{200, -30}, {80, -5}}, {{-3, 4}, {-3, 4}}, {{-50, 60}, {-10, 35}}, {{0, 0}, {0, 0}}};
    for (const auto& c : cases)
    {
        const Point kept = contours->CheckShift(c.shift);
        EXPECT_TRUE(kept == c.kept) << c.shift.x << ", " << c.shift.y << " gave " << kept.x << ", " << kept.y;
    }
}

// Shift moves the outline, the selection and its rectangle; the mask handed over stays as it was
// (it belongs to whoever set it), and the new mask holds nothing outside the moved selection.
TEST_F(PicCoreMasksContoursTest, ShiftMovesTheSelectionAndLeavesTheGivenMaskAlone)
{
    Open(Picture(PIX_FMT_RGB24, 100, 50));
    const Proc::CropInfo rect{10, 20, 5, 15};
    const FramePtr mask = RectangleMask(100, 50, rect);
    const std::vector<std::uint8_t> before = Pixels(mask);
    const auto contours = MaskContours::Create(*engine, mask, {90});
    contours->SetMask(mask, rect);
    EXPECT_EQ(Bounds(contours->GetMaskContours(0, 0, 0)), (std::array<int, 4>{10, 5, 19, 14}));

    contours->Shift({7, -3});
    EXPECT_EQ(mask->GetFrameInfo().width, 100u);
    EXPECT_EQ(mask->GetFrameInfo().height, 50u);
    EXPECT_EQ(Pixels(mask), before);
    EXPECT_EQ(Bounds(contours->GetMaskContours(0, 0, 0)), (std::array<int, 4>{17, 2, 26, 11}));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(contours->GetIsInside({x, y}), x >= 17 && x < 27 && y >= 2 && y < 12) << x << ", " << y;
    EXPECT_TRUE(contours->CheckShift({1000, 1000}) == (Point{73, 38}));

    // A second move starts from the moved selection.
    contours->Shift({-17, 0});
    EXPECT_TRUE(contours->GetIsInside({0, 2}));
    EXPECT_FALSE(contours->GetIsInside({10, 2}));
    EXPECT_FALSE(contours->GetIsInside({-1, 2}));
    EXPECT_TRUE(contours->CheckShift({-5, -5}) == (Point{0, -2}));
}

// Smoothing level 0 gives the outline as traced; another level gives each contour smoothed,
// kept for a repeated request; equal values filter nothing.
TEST_F(PicCoreMasksContoursTest, SmoothedOutlineIsKeptForRepeatedRequests)
{
    Open(Picture(PIX_FMT_RGB24, 100, 50));
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 100, 50, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        const int dx = int(x) - 40, dy = int(y) - 25;
        return static_cast<std::uint8_t>(dx * dx + dy * dy < 300 || (x > 70 && x < 90 && y > 10 && y < 40) ? 90 : 0);
    });
    const auto contours = MaskContours::Create(*engine, mask, {90});
    const IMaskContours::Contours traced = contours->GetMaskContours(0, 1, 2);
    ASSERT_EQ(traced.size(), 2u);

    const IMaskContours::Contours& smoothed = contours->GetMaskContours(3, 7, 7);
    ASSERT_EQ(smoothed.size(), 2u);
    for (std::size_t i = 0; i < traced.size(); ++i)
        EXPECT_EQ(smoothed[i], Proc::SmoothContour(traced[i], 3, true));
    const auto* first = &contours->GetMaskContours(3, 7, 7);
    EXPECT_EQ(first, &smoothed);
    const IMaskContours::Contours kept = smoothed;
    EXPECT_NE(contours->GetMaskContours(6, 7, 7), kept);
    EXPECT_EQ(contours->GetMaskContours(3, 7, 7), kept);
    // The engine has no current mask: nothing to filter by.
    EXPECT_EQ(contours->GetMaskContours(3, 90, 0), kept);
    EXPECT_EQ(contours->GetMaskContours(0, 90, 0), traced);
}

// Cutting an RGB24 picture gives BGRA with the picture's colours, alpha 0 inside the selection and
// 255 outside; a picture with alpha keeps its alpha outside.
TEST_F(PicCoreMasksContoursTest, CutMakesTheSelectionTransparent)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    const Proc::CropInfo rect{5, 15, 10, 20};
    const auto contours = MaskContours::Create(*engine, rect);
    contours->SetMask(RectangleMask(40, 30, rect), rect);
    const FramePtr picture = Picture(PIX_FMT_RGB24, 40, 30);

    const FramePtr cut = contours->Cut(picture);
    ASSERT_TRUE(cut);
    ASSERT_EQ(static_cast<int>(cut->GetPixelFormat()), static_cast<int>(PIX_FMT_BGRA));
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
        {
            const bool inside = x >= 5 && x < 15 && y >= 10 && y < 20;
            ASSERT_EQ(ByteAt(cut, x, y, 3), inside ? 0 : 255) << x << ", " << y;
            ASSERT_EQ(ByteAt(cut, x, y, 2), ByteAt(picture, x, y, 0)) << "red at " << x << ", " << y;
            ASSERT_EQ(ByteAt(cut, x, y, 0), ByteAt(picture, x, y, 2)) << "blue at " << x << ", " << y;
        }
    EXPECT_EQ(ByteAt(picture, 6, 11, 0), 6 * 7 + 11 * 3 + 1) << "the picture itself is left alone";

    const FramePtr withAlpha = MakeFrame(PIX_FMT_BGRA, 40, 30, [](std::uint32_t x, std::uint32_t, std::uint32_t b) {
        return static_cast<std::uint8_t>(b == 3 ? x * 5 : 100);
    });
    const FramePtr cutAlpha = contours->Cut(withAlpha);
    EXPECT_EQ(ByteAt(cutAlpha, 20, 15, 3), 100);
    EXPECT_EQ(ByteAt(cutAlpha, 3, 12, 3), 15);
    EXPECT_EQ(ByteAt(cutAlpha, 6, 12, 3), 0);
}

// The picture under a selection: the selected pixels' colours, transparent elsewhere, narrowed to
// the selected pixels; an opaque picture under a selection is visible.
TEST_F(PicCoreMasksContoursTest, FrameAndVisibilityOfTheSelection)
{
    Open(Picture(PIX_FMT_RGB24, 40, 30));
    const Proc::CropInfo rect{4, 14, 6, 16};
    FramePtr mask = RectangleMask(40, 30, rect);
    mask->GetPlane(0).GetRow(6)[4] = 0; // a corner left out
    const auto contours = MaskContours::Create(*engine, rect);
    EXPECT_FALSE(contours->GetIsVisible());
    EXPECT_FALSE(contours->GetFrame());
    contours->SetMask(mask, rect);
    EXPECT_TRUE(contours->GetIsVisible());

    const FramePtr frame = contours->GetFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, 10u);
    EXPECT_EQ(frame->GetFrameInfo().height, 10u);
    ASSERT_EQ(static_cast<int>(frame->GetPixelFormat()), static_cast<int>(PIX_FMT_BGRA));
    EXPECT_EQ(ByteAt(frame, 0, 0, 3), 0);
    EXPECT_EQ(ByteAt(frame, 1, 0, 3), 255);
    const FramePtr picture = Picture(PIX_FMT_RGB24, 40, 30);
    EXPECT_EQ(ByteAt(frame, 5, 5, 2), ByteAt(picture, 9, 11, 0));
    EXPECT_EQ(ByteAt(frame, 5, 5, 0), ByteAt(picture, 9, 11, 2));
}
