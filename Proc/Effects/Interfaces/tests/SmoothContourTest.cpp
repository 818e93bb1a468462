/*
 * Checks the contour smoothing from three sides: inputs that must come back untouched, properties
 * that hold for any correct smoothing, and complete outlines with known results. The kernel is
 * tested directly through the internal header, because its length and width can hardly be read off
 * rounded points.
 */
#include "SmoothingKernel.h"

#include <Korvel/Proc/SmoothContour.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Korvel::Proc::SmoothContour;
using Point = Korvel::Proc::Geometry::Point<int>;
using Contour = std::vector<Point>;

namespace
{
bool Contains(Contour const& contour, Point const& point)
{
    return std::find(contour.begin(), contour.end(), point) != contour.end();
}
}

TEST(SmoothContourTest, InputsWithoutSmoothingComeBackUnchanged)
{
    struct Row
    {
        std::string name;
        Contour points;
        int radius;
        bool closed;
    };
    // Contains collinear and repeated points, which the final filter would drop. Getting them back
    // shows that no step ran at all.
    const Contour zigzag{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {5, 7}, {5, 7}};
    const Row rows[] = {
        {"radius 0 keeps collinear and repeated points", zigzag, 0, true},
        {"radius 0, open", zigzag, 0, false},
        {"a negative radius counts as 0", zigzag, -4, true},
        {"no point", {}, 3, true},
        {"no point, open", {}, 3, false},
        {"one point", {{4, 9}}, 3, true},
        {"one point, open", {{4, 9}}, 3, false},
        {"coincident points", {{4, 9}, {4, 9}, {4, 9}}, 5, true},
        {"coincident points, open", {{4, 9}, {4, 9}}, 5, false},
        {"an open two-point line resamples to one point", {{0, 0}, {40, 30}}, 2, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SmoothContour(row.points, row.radius, row.closed), row.points) << row.name;
}

TEST(SmoothContourTest, ClosedSquareLosesItsCorners)
{
    const Contour square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Contour smoothed = SmoothContour(square, 1, true);
    ASSERT_GE(smoothed.size(), 4u);
    // Each smoothed point is a weighted average with positive weights, so the corners move inwards
    // while everything stays within 0 to 100.
    for (const Point& corner : square)
        EXPECT_FALSE(Contains(smoothed, corner)) << corner.x << "," << corner.y;
    for (const Point& p : smoothed)
    {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 100);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 100);
    }
}

// The outline runs there and back, and radius 3 with its 13 taps densifies it to 26 points. All of
// them lie on y = 20, so the collinearity filter leaves just two.
TEST(SmoothContourTest, ClosedTwoPointLineStaysOnItsLine)
{
    const Contour smoothed = SmoothContour({{10, 20}, {50, 20}}, 3, true);
    ASSERT_EQ(smoothed.size(), 2u);
    EXPECT_EQ(smoothed[0].y, 20);
    EXPECT_EQ(smoothed[1].y, 20);
    EXPECT_NE(smoothed[0].x, smoothed[1].x);
}

TEST(SmoothContourTest, RepeatedOutputPointsCollapse)
{
    // A tiny closed triangle densified to 22 points rounds to few distinct points: no two
    // consecutive results are equal.
    const Contour smoothed = SmoothContour({{0, 0}, {2, 0}, {1, 1}}, 1, true);
    // With an empty result the loop below would pass without comparing anything.
    ASSERT_FALSE(smoothed.empty());
    for (std::size_t i = 1; i < smoothed.size(); ++i)
        EXPECT_FALSE(smoothed[i] == smoothed[i - 1]) << i;
}

TEST(SmoothContourTest, KernelLengthAndWidthFollowTheRadius)
{
    struct Row
    {
        int radius;
        std::size_t taps;
        double sigma;
    };
    for (const Row& row : {Row{5, 15, 1.4}, Row{2, 12, 1.1}, Row{1, 11, 1.0}})
    {
        const std::vector<double> kernel = Korvel::Proc::Details::SmoothingKernel(row.radius);
        ASSERT_EQ(kernel.size(), row.taps) << row.radius;
        double sum = 0.0;
        for (double tap : kernel)
            sum += tap;
        EXPECT_NEAR(sum, 1.0, 1e-12) << row.radius;
        // The Gaussian is centred, so each tap must equal its mirror image, for odd and even
        // counts alike.
        for (std::size_t k = 0; k < kernel.size(); ++k)
            EXPECT_NEAR(kernel[k], kernel[kernel.size() - 1 - k], 1e-15) << row.radius << " tap " << k;
        // Neighbouring taps at x and x + 1 differ by exp(-(2x + 1) / (2 sigma^2)).
        const std::size_t last = kernel.size() - 1;
        // Offset of the last tap but one from the centre: with 15 taps it is 14 * 0.5 - 1 = 6, and
        // the last tap lies at 7. Normalisation cancels out in the ratio of the two, so the check
        // depends on sigma alone.
        const double x = last * 0.5 - 1.0;
        EXPECT_NEAR(kernel[last] / kernel[last - 1], std::exp(-(2 * x + 1) / (2 * row.sigma * row.sigma)), 1e-12)
            << row.radius;
    }
}

// Outputs worked out by hand-written reference arithmetic of the same steps (resampling,
// densification with ties in contour order, convolution with mirrored or wrapped ends, rounding
// and the collinearity filter).
TEST(SmoothContourTest, KnownOutlinesSmoothToKnownPoints)
{
    struct Row
    {
        std::string name;
        Contour points;
        int radius;
        bool closed;
        Contour expected;
    };
    // In the square, densification splits the first sides more finely: near (0, 0) the points are
    // 12.5 apart along the top and 25 apart along the left side. The corner therefore moves
    // unevenly, to (5, 9). Of its 22 points 18 remain, because collinear ones such as those
    // between (25, 0) and (75, 0) are dropped. The hexagon resamples to 9 points, is densified to
    // 24 and keeps them all. A change to the order of equal segments, to the end handling or to
    // the rounding shows up in these lists.
    const Row rows[] = {
        {"square, radius 1, densified to 22 points",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         1,
         true,
         {{5, 9}, {13, 2}, {25, 0}, {75, 0}, {87, 1}, {95, 5}, {99, 13}, {100, 25}, {100, 54}, {98, 74}, {91, 91},
          {73, 98}, {50, 100}, {27, 98}, {9, 91}, {2, 73}, {0, 50}, {1, 27}}},
        {"open polyline, radius 5 (15 taps)",
         {{0, 0}, {30, 5}, {60, 0}, {61, 40}, {20, 33}},
         5,
         false,
         {{4, 1}, {8, 1}, {11, 2}, {15, 2}, {23, 4}, {37, 4}, {41, 3}, {45, 3}, {49, 2}, {52, 1}, {56, 2}, {58, 3},
          {59, 6}, {60, 10}, {60, 20}, {61, 25}, {61, 30}, {60, 34}, {59, 37}, {58, 39}, {55, 39}, {51, 38}, {49, 38},
          {46, 37}}},
        {"closed hexagon, radius 2 (12 taps, the last unused)",
         {{3, 4}, {50, 9}, {70, 70}, {10, 60}, {0, 30}, {5, 10}},
         2,
         true,
         {{6, 9}, {12, 6}, {21, 6}, {32, 7}, {42, 10}, {49, 14}, {53, 21}, {56, 28}, {59, 36}, {61, 43}, {64, 51},
          {66, 58}, {67, 64}, {64, 68}, {57, 68}, {46, 66}, {33, 64}, {20, 60}, {11, 55}, {7, 49}, {4, 41}, {2, 33},
          {2, 25}, {3, 16}}},
    };
    for (const Row& row : rows)
    {
        const Contour smoothed = SmoothContour(row.points, row.radius, row.closed);
        // The sizes must match before the loop, which indexes the expected points by the position
        // in the result.
        ASSERT_EQ(smoothed.size(), row.expected.size()) << row.name;
        for (std::size_t i = 0; i < smoothed.size(); ++i)
            EXPECT_TRUE(smoothed[i] == row.expected[i])
                << row.name << " point " << i << ": " << smoothed[i].x << "," << smoothed[i].y;
    }
}
