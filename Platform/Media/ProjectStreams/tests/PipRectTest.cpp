#include "PipRect.h"

#include <gtest/gtest.h>

using Korvel::Rv::ProjectStreams::CalculatePipRect;
using Korvel::Rv::ProjectStreams::PipPositionOf;
using Korvel::Rv::ProjectStreams::PipRect;

namespace
{
struct RectCase
{
    int position;
    PipRect expected;
};

class PipRectTest : public testing::TestWithParam<RectCase>
{
};

// A 640x480 camera at scale 0.25 of a 1366x768 screen: f = 768*0.25/480 = 0.4 -> 256x192.
TEST_P(PipRectTest, RectangleSitsAtItsPositionWithEvenOrigin)
{
    EXPECT_EQ(CalculatePipRect(1366, 768, 640, 480, 0.25, GetParam().position), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, PipRectTest,
                         testing::Values(RectCase{0, {1110, 0, 256, 192}}, RectCase{1, {1110, 576, 256, 192}},
                                         RectCase{2, {0, 576, 256, 192}}, RectCase{3, {0, 0, 256, 192}},
                                         RectCase{4, {556, 0, 256, 192}}, RectCase{5, {556, 576, 256, 192}},
                                         RectCase{6, {556, 288, 256, 192}}, RectCase{9, {0, 0, 256, 192}}));

TEST(PipRectTest, SidesAreTruncatedAndOddOriginRoundsUp)
{
    // f = 101*0.3/33 = 0.91818..: 45*f = 41.3 -> 41, 33*f = 30.3 -> 30; x = 101-41 = 60, y = 71 -> 72.
    EXPECT_EQ(CalculatePipRect(101, 101, 45, 33, 0.3, 1), (PipRect{60, 72, 41, 30}));
}

TEST(PipRectTest, DescribedCornerNamesMapToPositions)
{
    EXPECT_EQ(PipPositionOf("TopRight"), 0);
    EXPECT_EQ(PipPositionOf("BottomRight"), 1);
    EXPECT_EQ(PipPositionOf("BottomLeft"), 2);
    EXPECT_EQ(PipPositionOf("TopLeft"), 3);
    EXPECT_EQ(PipPositionOf(""), 1);
    EXPECT_EQ(PipPositionOf("Elsewhere"), 1);
}
}
