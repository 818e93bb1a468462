/*
 * Checks where PrepareCustomPlacedWatermark puts a watermark and how large it makes it. Each test
 * passes a frame size, a plain white image, a position and a scale, then checks the returned pair
 * of scaled image and top-left corner. The expected corners show a margin of 3 pixels on the sides
 * the image is placed against.
 */
#include "UtilImage/Watermark.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::PIPPosition;
using Korvel::Rv::Watermark::PrepareCustomPlacedWatermark;

QImage Image(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

struct PlacementCase
{
    // An int, so that the table can also hold 7 and -1, for which the expected corner is (0, 0)
    // without a margin.
    int position;
    QPoint corner;
};

class WatermarkPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

// A 101 x 51 image unscaled in a 1920 x 1080 frame.
TEST_P(WatermarkPlacementTest, PlacesTheImageByPosition)
{
    const auto [image, corner] = PrepareCustomPlacedWatermark(QSize(1920, 1080), Image(101, 51),
                                                             static_cast<PIPPosition>(GetParam().position), 1.0);
    EXPECT_EQ(QSize(101, 51), image.size());
    EXPECT_EQ(GetParam().corner, corner);
}

// Right: 1920 - 101 - 3 = 1816; bottom: 1080 - 51 - 3 = 1026. Centring halves the free space and
// drops the half: 1819 / 2 gives 909 and 1029 / 2 gives 514.
INSTANTIATE_TEST_SUITE_P(Positions, WatermarkPlacementTest,
                         testing::Values(PlacementCase{0, {1816, 3}}, PlacementCase{1, {1816, 1026}},
                                         PlacementCase{2, {3, 1026}}, PlacementCase{3, {3, 3}},
                                         PlacementCase{4, {909, 3}}, PlacementCase{5, {909, 1026}},
                                         PlacementCase{6, {909, 514}}, PlacementCase{7, {0, 0}},
                                         PlacementCase{-1, {0, 0}}));

TEST(WatermarkTest, ScalesBeforePlacing)
{
    const auto [image, corner] = PrepareCustomPlacedWatermark(QSize(1920, 1080), Image(200, 100),
                                                             Korvel::Rv::PIPBottomRight, 0.5);
    EXPECT_EQ(QSize(100, 50), image.size());
    // The corner follows from the scaled size: 1920 - 100 - 3 = 1817 and 1080 - 50 - 3 = 1027.
    EXPECT_EQ(QPoint(1817, 1027), corner);
}

TEST(WatermarkTest, RoundsTheTargetHalfUpAndKeepsTheAspectRatio)
{
    // 3 x 5 at 0.5 aims at 2 x 3 (1.5 and 2.5 round up); keeping the aspect gives 2 x 3 or less.
    const auto [image, corner] = PrepareCustomPlacedWatermark(QSize(100, 100), Image(3, 5), Korvel::Rv::PIPTopLeft, 0.5);
    EXPECT_LE(image.width(), 2);
    EXPECT_LE(image.height(), 3);
    // One side has to reach its target; without this check an image that shrank too far would
    // pass.
    EXPECT_TRUE(image.width() == 2 || image.height() == 3);
    EXPECT_EQ(QPoint(3, 3), corner);
}

TEST(WatermarkTest, ImageWiderThanTheFrameGetsANegativeCorner)
{
    const auto [image, corner] = PrepareCustomPlacedWatermark(QSize(100, 100), Image(300, 20), Korvel::Rv::PIPTopRight, 1.0);
    // The corner is not clamped to 0: at -203 the right edge still ends 3 pixels inside the frame.
    EXPECT_EQ(100 - 300 - 3, corner.x());
    EXPECT_EQ(3, corner.y());
}
}
