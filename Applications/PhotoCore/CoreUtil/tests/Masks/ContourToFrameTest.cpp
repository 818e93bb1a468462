#include "MasksTestSupport.h"

#include <Korvel/PhotoCore/ContourToFrame.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

using namespace MasksTest;
using Korvel::PhotoCore::CoreUtil::ContourToFrame;

namespace
{
struct Filled
{
    std::vector<std::uint8_t> pixels;
    Proc::CropInfo rect;
    bool result = false;
};

Filled Fill(const std::vector<Point>& polygon, std::uint32_t width, std::uint32_t height, std::uint8_t value = 90,
            const FramePtr& start = nullptr)
{
    FramePtr mask = start ? start : MakeFilled(PIX_FMT_GRAY8, width, height, 0);
    Filled filled;
    filled.rect = {7, 7, 7, 7};
    filled.result = ContourToFrame(mask, filled.rect, polygon, value);
    filled.pixels = Pixels(mask);
    return filled;
}

// The polygon filled point by point without passing over anything: every point of every segment
// is walked however far outside the picture it lies. The outside is emptied by a 4-connected
// fill of the white runs of the border ring.
Filled ReferenceFill(const std::vector<Point>& polygon, std::int64_t width, std::int64_t height, std::uint8_t value)
{
    struct P
    {
        std::int64_t x, y;
    };
    std::vector<P> dense;
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i)
    {
        const P a{polygon[i].x, polygon[i].y}, b{polygon[i + 1].x, polygon[i + 1].y};
        const std::size_t first = dense.size();
        dense.push_back(a);
        const auto n = static_cast<std::int64_t>(std::sqrt(double((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y))));
        for (std::int64_t k = 1; k <= n; ++k)
        {
            const P p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
            if (dense.size() > first && dense.back().x == p.x && dense.back().y == p.y)
                continue;
            dense.push_back(p);
        }
    }
    Filled filled;
    bool inside = false;
    for (const P& p : dense)
        inside = inside || (p.x > 0 && p.x <= width && p.y > 0 && p.y <= height);
    if (!inside)
        return filled;
    const std::int64_t w = width + 2, h = height + 2;
    std::vector<std::uint8_t> work(static_cast<std::size_t>(w * h), 255);
    std::vector<P> outline;
    Proc::CropInfo r{std::uint32_t(width + 1), 0, std::uint32_t(height + 1), 0};
    for (std::size_t i = 0; i + 1 < dense.size(); ++i)
    {
        const P a = dense[i], b = dense[i + 1];
        const std::int64_t m = std::llabs(a.x - b.x) + std::llabs(a.y - b.y);
        outline.push_back(a);
        for (std::int64_t k = 1; k <= m; ++k)
            outline.push_back({a.x + (b.x - a.x) * k / m, a.y + (b.y - a.y) * k / m});
    }
    for (const P& p : outline)
    {
        const std::int64_t x = std::min(std::max<std::int64_t>(p.x, 0), width + 1);
        const std::int64_t y = std::min(std::max<std::int64_t>(p.y, 0), height + 1);
        work[static_cast<std::size_t>(y * w + x)] = 128;
        if (p.x >= 1 && p.y >= 1 && p.x <= width && p.y <= height)
            r.Apart(std::uint32_t(x - 1), std::uint32_t(y - 1));
    }
    Proc::CropInfo c = r;
    for (const P& p : outline)
    {
        if (p.x < 0 && r.top < p.y && p.y <= r.bottom)
            c.left = 0;
        if (p.y < 0 && r.left < p.x && p.x <= r.right)
            c.top = 0;
        if (p.x >= width + 1 && r.top < p.y && p.y <= r.bottom)
            c.right = std::uint32_t(width);
        if (p.y >= height + 1 && r.left < p.x && p.x <= r.right)
            c.bottom = std::uint32_t(height);
    }
    r.Align(c);
    std::deque<P> queue;
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && work[std::size_t(y * w + x)] == 255)
            {
                work[std::size_t(y * w + x)] = 0;
                queue.push_back({x, y});
            }
    while (!queue.empty())
    {
        const P p = queue.front();
        queue.pop_front();
        const P next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (const P& q : next)
            if (q.x >= 0 && q.y >= 0 && q.x < w && q.y < h && work[std::size_t(q.y * w + q.x)] == 255)
            {
                work[std::size_t(q.y * w + q.x)] = 0;
                queue.push_back(q);
            }
    }
    filled.result = true;
    filled.rect = r;
    for (std::int64_t y = 1; y <= height; ++y)
        for (std::int64_t x = 1; x <= width; ++x)
            filled.pixels.push_back(work[std::size_t(y * w + x)] != 0 ? value : 0);
    return filled;
}

class PicCoreMasksContourToFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeMediaCore(); }
};
}

// The closed square from (2, 2) to (5, 5), one-based, covers pixels 1 ... 4 both ways with its
// outline and inside; pixels already above the value keep theirs.
TEST_F(PicCoreMasksContourToFrameTest, SquareFillsItsPixelsAndTheirRectangle)
{
    const std::vector<Point> square{{2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}};
    const Filled filled = Fill(square, 10, 10);
    ASSERT_TRUE(filled.result);
    for (std::uint32_t y = 0; y < 10; ++y)
        for (std::uint32_t x = 0; x < 10; ++x)
            EXPECT_EQ(filled.pixels[y * 10 + x], x >= 1 && x <= 4 && y >= 1 && y <= 4 ? 90 : 0) << x << ", " << y;
    EXPECT_EQ(filled.rect, (Proc::CropInfo{1, 5, 1, 5}));

    FramePtr start = MakeFrame(PIX_FMT_GRAY8, 10, 10, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return static_cast<std::uint8_t>(x == 2 && y == 2 ? 200 : x == 3 && y == 3 ? 40 : 0);
    });
    const Filled over = Fill(square, 10, 10, 90, start);
    EXPECT_EQ(over.pixels[2 * 10 + 2], 200);
    EXPECT_EQ(over.pixels[3 * 10 + 3], 90);
    EXPECT_EQ(over.pixels[0], 0);
}

// A polygon leaving the picture beside the rows it covers gets its rectangle to that edge; one
// wholly outside, or with fewer than two points, changes nothing and answers false.
TEST_F(PicCoreMasksContourToFrameTest, EdgesReachedAndNothingOutside)
{
    const Filled left = Fill({{5, 3}, {-6, 5}, {5, 8}, {5, 3}}, 20, 12);
    ASSERT_TRUE(left.result);
    EXPECT_EQ(left.rect.left, 0u);
    EXPECT_EQ(left.rect.right, 5u);
    const Filled right = Fill({{15, 3}, {40, 5}, {15, 8}, {15, 3}}, 20, 12);
    ASSERT_TRUE(right.result);
    EXPECT_EQ(right.rect.right, 20u);
    EXPECT_EQ(right.rect.left, 14u);
    EXPECT_EQ(right.pixels[5 * 20 + 19], 90);

    const std::vector<std::vector<Point>> nothing{
        {{-5, -5}, {-1, -5}, {-1, -1}, {-5, -1}, {-5, -5}},
        {{30, 2}, {40, 2}, {40, 9}, {30, 2}},
        {{3, 3}},
        {},
    };
    for (const auto& polygon : nothing)
    {
        const Filled filled = Fill(polygon, 20, 12);
        EXPECT_FALSE(filled.result) << polygon.size() << " points";
        EXPECT_EQ(filled.rect, (Proc::CropInfo{7, 7, 7, 7}));
        EXPECT_EQ(filled.pixels, std::vector<std::uint8_t>(20 * 12, 0));
    }
}

// Points far outside the picture give the pixels and the rectangle that walking every point of
// their segments gives: wedges, bands crossing the picture, corners cut and polygons around it.
TEST_F(PicCoreMasksContourToFrameTest, FarPointsFillAsIfWalkedInFull)
{
    const std::vector<std::vector<Point>> polygons{
        {{-3000, -2000}, {20, 15}, {-2500, 4000}, {-3000, -2000}},
        {{-5000, 7}, {5000, 9}, {5000, 20}, {-5000, 16}, {-5000, 7}},
        {{10, -4000}, {12, 4000}, {30, 4000}, {25, -4000}, {10, -4000}},
        {{-900, -900}, {900, -900}, {900, 900}, {-900, 900}, {-900, -900}},
        {{-900, -900}, {35, 4}, {900, 900}, {4, 25}, {-900, -900}},
        {{3, 3}, {4000, 28}, {3, 28}, {3, 3}},
        {{1, 1}, {40, 30}},
        {{-1, 12}, {41, 12}, {20, 31}, {-1, 12}},
        {{2, 2}, {6000, 5999}, {5999, 6000}, {2, 2}},
    };
    for (std::size_t i = 0; i < polygons.size(); ++i)
    {
        const Filled expected = ReferenceFill(polygons[i], 40, 30, 90);
        const Filled filled = Fill(polygons[i], 40, 30);
        ASSERT_EQ(filled.result, expected.result) << "polygon " << i;
        if (!expected.result)
            continue;
        EXPECT_EQ(filled.rect, expected.rect) << "polygon " << i;
        EXPECT_EQ(filled.pixels, expected.pixels) << "polygon " << i;
    }
}

// The outline of a polygon with points far away is found computing about as many points as the
// picture's border holds, not the length of its segments; points at the ends of the 32-bit range fill
// the picture as a band of the polygon would.
TEST_F(PicCoreMasksContourToFrameTest, FarPointsCostNoMoreThanTheBorder)
{
    const std::vector<Point> wedge{{-300000, -200000}, {20, 15}, {-250000, 400000}, {-300000, -200000}};
    const auto outline = Korvel::PhotoCore::CoreUtil::Details::TraceOutline(wedge, 40, 30);
    EXPECT_TRUE(outline.touchesPicture);
    ASSERT_LT(outline.pointsComputed, 20u * (40 + 30 + 4));
    ASSERT_LT(outline.points.size(), 4u * (40 + 30 + 4) + 200u);

    const int far = 2147483647;
    const std::vector<Point> around{{-far - 1, -far - 1}, {far, -far - 1}, {far, far}, {-far - 1, far}, {-far - 1, -far - 1}};
    const auto aroundOutline = Korvel::PhotoCore::CoreUtil::Details::TraceOutline(around, 40, 30);
    ASSERT_LT(aroundOutline.pointsComputed, 20u * (40 + 30 + 4));
    ASSERT_LT(aroundOutline.points.size(), 4u * (40 + 30 + 4));
    const Filled all = Fill(around, 40, 30);
    EXPECT_FALSE(all.result) << "no point of the outline lies on the picture";

    const std::vector<Point> band{{-far - 1, 10}, {far, 10}, {far, 20}, {-far - 1, 20}, {-far - 1, 10}};
    const Filled filled = Fill(band, 40, 30);
    ASSERT_TRUE(filled.result);
    EXPECT_EQ(filled.rect, (Proc::CropInfo{0, 40, 9, 20}));
    for (std::uint32_t y = 0; y < 30; ++y)
        EXPECT_EQ(filled.pixels[y * 40 + 20], y >= 9 && y <= 19 ? 90 : 0) << "row " << y;
}

// Only the outline's box with a pixel around it is worked on: polygons inside the picture, along
// its edges and with pockets open or closed towards the box's edge fill as flooding the whole
// bordered picture does.
TEST_F(PicCoreMasksContourToFrameTest, PolygonsInsideFillAsIfTheWholePictureWereFlooded)
{
    const std::vector<std::vector<Point>> polygons{
        {{10, 10}, {30, 10}, {30, 20}, {10, 20}, {10, 10}},
        {{10, 10}, {30, 10}, {30, 20}, {15, 20}, {15, 14}, {25, 14}, {25, 12}, {12, 12}, {12, 22}, {10, 22}, {10, 10}},
        {{5, 5}, {35, 25}, {35, 5}, {5, 25}, {5, 5}},
        {{1, 1}, {40, 1}, {40, 30}, {1, 30}, {1, 1}},
        {{1, 15}, {20, 1}, {40, 15}, {20, 30}, {1, 15}},
        {{8, 8}, {20, 8}, {20, 20}, {8, 20}, {8, 12}, {16, 12}, {16, 16}, {12, 16}, {12, 14}, {8, 14}, {8, 8}},
        {{20, 15}, {21, 15}, {20, 15}},
    };
    for (std::size_t i = 0; i < polygons.size(); ++i)
    {
        const Filled expected = ReferenceFill(polygons[i], 40, 30, 90);
        const Filled filled = Fill(polygons[i], 40, 30);
        ASSERT_EQ(filled.result, expected.result) << "polygon " << i;
        EXPECT_EQ(filled.rect, expected.rect) << "polygon " << i;
        EXPECT_EQ(filled.pixels, expected.pixels) << "polygon " << i;
    }
}

// Random polygons, many crossing themselves and leaving the picture on some sides, with pockets
// open and closed towards the outside: each fills the pixels and the rectangle that walking every
// point and flooding the whole bordered picture from its ring gives.
TEST_F(PicCoreMasksContourToFrameTest, RandomPolygonsFillAsTheWholeFloodDoes)
{
    std::uint32_t state = 20261218;
    const auto next = [&state](int low, int high) {
        state = state * 1664525u + 1013904223u;
        return low + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(high - low + 1));
    };
    struct Size
    {
        std::int64_t width, height;
    };
    const Size sizes[] = {{40, 30}, {23, 17}, {1, 9}, {64, 1}};
    for (int round = 0; round < 600; ++round)
    {
        const Size size = sizes[round % 4];
        const int margin = round % 3 == 0 ? 0 : 6;
        std::vector<Point> polygon;
        const int count = next(2, 14);
        for (int i = 0; i < count; ++i)
            polygon.push_back({next(-margin, int(size.width) + 1 + margin), next(-margin, int(size.height) + 1 + margin)});
        polygon.push_back(polygon.front());
        const Filled expected = ReferenceFill(polygon, size.width, size.height, 77);
        const Filled filled = Fill(polygon, std::uint32_t(size.width), std::uint32_t(size.height), 77);
        ASSERT_EQ(filled.result, expected.result) << "round " << round;
        if (!expected.result)
            continue;
        ASSERT_EQ(filled.rect, expected.rect) << "round " << round;
        ASSERT_EQ(filled.pixels, expected.pixels) << "round " << round;
    }
}

// A new mask from a stored one holds what filling a copy of it gives, with its time stamp and
// duration, and the stored mask keeps its bytes; without one it is what filling an empty mask
// gives. Where nothing is filled there is no new mask and the rectangle is left as it was.
TEST_F(PicCoreMasksContourToFrameTest, NewMaskHoldsWhatFillingACopyGivesAndLeavesTheBaseAlone)
{
    using Korvel::PhotoCore::CoreUtil::ContourToNewFrame;
    const std::uint32_t width = 70, height = 50;
    const FramePtr base = MakeFrame(PIX_FMT_GRAY8, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return static_cast<std::uint8_t>((x * 37 + y * 11) % 5 == 0 ? (x * 7 + y) % 256 : 0);
    });
    base->SetTimeStamp(1234);
    base->SetDuration(40);
    const std::vector<std::uint8_t> stored = Pixels(base);
    const Conf::FrameInfo size{width, height, 1, 1};
    const std::vector<std::vector<Point>> polygons{
        {{10, 10}, {60, 12}, {35, 45}, {10, 10}},
        {{-20, 5}, {90, 5}, {90, 9}, {-20, 9}, {-20, 5}},
        {{5, 5}, {65, 45}, {65, 5}, {5, 45}, {5, 5}},
        {{1, 1}, {70, 1}, {70, 50}, {1, 50}, {1, 1}},
        {{30, 20}, {31, 20}, {30, 20}},
    };
    for (std::size_t i = 0; i < polygons.size(); ++i)
    {
        for (const std::uint8_t value : {std::uint8_t(90), std::uint8_t(255), std::uint8_t(0)})
        {
            const Filled overCopy = Fill(polygons[i], width, height, value, base->Copy(Proc::IDataVideo::COPY_DEEP));
            Proc::CropInfo rect{7, 7, 7, 7};
            const FramePtr made = ContourToNewFrame(base, size, rect, polygons[i], value);
            ASSERT_TRUE(made) << "polygon " << i;
            EXPECT_NE(made.get(), base.get());
            EXPECT_EQ(made->GetPixelFormat(), PIX_FMT_GRAY8);
            EXPECT_EQ(made->GetTimeStamp(), 1234);
            EXPECT_EQ(made->GetDuration(), 40);
            EXPECT_EQ(rect, overCopy.rect) << "polygon " << i;
            EXPECT_EQ(Pixels(made), overCopy.pixels) << "polygon " << i << ", value " << int(value);
            EXPECT_EQ(Pixels(base), stored);

            const Filled overEmpty = Fill(polygons[i], width, height, value);
            const FramePtr fresh = ContourToNewFrame(nullptr, size, rect, polygons[i], value);
            ASSERT_TRUE(fresh);
            EXPECT_EQ(fresh->GetFrameInfo().width, width);
            EXPECT_EQ(fresh->GetFrameInfo().height, height);
            EXPECT_EQ(Pixels(fresh), overEmpty.pixels) << "polygon " << i << ", value " << int(value);
        }
    }

    Proc::CropInfo rect{7, 7, 7, 7};
    EXPECT_FALSE(ContourToNewFrame(base, size, rect, {{-9, -9}, {-2, -9}, {-2, -2}, {-9, -9}}, 90));
    EXPECT_FALSE(ContourToNewFrame(nullptr, size, rect, {}, 90));
    EXPECT_EQ(rect, (Proc::CropInfo{7, 7, 7, 7}));
    EXPECT_EQ(Pixels(base), stored);
}
