#include "MasksTestSupport.h"

#include <Korvel/PhotoCore/LassoUtil.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace MasksTest;
using Korvel::PhotoCore::CoreUtil::Contour;
using Korvel::PhotoCore::CoreUtil::PaintContours;
using Korvel::PhotoCore::CoreUtil::PaintLasso;

namespace
{
LassoInfoDetails::Lasso Item(std::vector<Point> points, bool minus)
{
    LassoInfoDetails::Lasso item;
    for (const Point& p : points)
        item.points.emplace_back(p.x, p.y, false);
    item.isMinus = minus;
    return item;
}

ShapeInfo Lasso(std::vector<LassoInfoDetails::Lasso> items)
{
    LassoInfo shape(IToolsId::NONE);
    shape.Settings().lassos = std::move(items);
    return ShapeInfo(shape);
}

std::vector<Point> Box(int left, int top, int right, int bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

class PicCoreMasksLassoTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeMediaCore(); }

    // Paints the lasso into a mask of 30 x 20 that starts grey, so that the start fill shows.
    FramePtr Paint(const ShapeInfo& lasso, bool thick = false)
    {
        FramePtr mask = MakeFilled(PIX_FMT_GRAY8, 30, 20, 77);
        rect = {1, 2, 3, 4};
        PaintLasso(lasso, mask, rect, thick);
        return mask;
    }

    Proc::CropInfo rect;
};
}

// A first polygon that subtracts starts from everything selected: the whole picture is the
// rectangle, the subtracting polygon is cut out and a later adding one put back into it.
TEST_F(PicCoreMasksLassoTest, SubtractingFirstStartsFromEverything)
{
    const FramePtr mask = Paint(Lasso({Item(Box(5, 5, 20, 15), true), Item(Box(8, 8, 10, 10), false)}));
    EXPECT_EQ(rect, (Proc::CropInfo{0, 30, 0, 20}));
    EXPECT_EQ(ByteAt(mask, 0, 0), 255);
    EXPECT_EQ(ByteAt(mask, 29, 19), 255);
    EXPECT_EQ(ByteAt(mask, 5, 5), 0);
    EXPECT_EQ(ByteAt(mask, 15, 12), 0);
    EXPECT_EQ(ByteAt(mask, 20, 15), 0);
    EXPECT_EQ(ByteAt(mask, 21, 15), 255);
    EXPECT_EQ(ByteAt(mask, 9, 9), 255);
}

// A first polygon that adds starts from nothing: the rectangle bounds the points of every polygon
// (within the picture), polygons without points are passed over, and thick polygons reach one
// pixel further.
TEST_F(PicCoreMasksLassoTest, AddingFirstStartsFromNothing)
{
    const ShapeInfo lasso = Lasso({Item(Box(5, 5, 12, 9), false), Item({}, false), Item(Box(20, -4, 40, 6), false),
                                   Item(Box(6, 6, 8, 7), true)});
    const FramePtr mask = Paint(lasso);
    EXPECT_EQ(rect, (Proc::CropInfo{5, 30, 0, 10}));
    EXPECT_EQ(ByteAt(mask, 0, 0), 0);
    EXPECT_EQ(ByteAt(mask, 5, 5), 255);
    EXPECT_EQ(ByteAt(mask, 12, 9), 255);
    EXPECT_EQ(ByteAt(mask, 13, 9), 0);
    EXPECT_EQ(ByteAt(mask, 7, 6), 0);
    EXPECT_EQ(ByteAt(mask, 29, 0), 255);

    const FramePtr thick = Paint(lasso, true);
    EXPECT_EQ(ByteAt(thick, 13, 9), 255);
    EXPECT_EQ(ByteAt(thick, 4, 5), 255);
    EXPECT_EQ(ByteAt(thick, 8, 10), 255);
    EXPECT_EQ(ByteAt(thick, 14, 9), 0);
    EXPECT_EQ(ByteAt(thick, 4, 4), 0) << "corners are rounded";
}

// A lasso without polygons selects nothing; a shape of another kind is refused.
TEST_F(PicCoreMasksLassoTest, EmptyLassoSelectsNothingAndOtherShapesAreRefused)
{
    const FramePtr mask = Paint(Lasso({}));
    EXPECT_TRUE(rect.IsEmpty());
    EXPECT_EQ(Pixels(mask), std::vector<std::uint8_t>(30 * 20, 0));

    FramePtr other = MakeFilled(PIX_FMT_GRAY8, 30, 20, 0);
    EXPECT_THROW(PaintLasso(ShapeInfo(RectangleInfo(IToolsId::NONE)), other, rect, false), std::bad_cast);
}

// Every contour of the list is filled in the colour's grey, empty ones passed over.
TEST_F(PicCoreMasksLassoTest, ContoursFilledInOneColour)
{
    FramePtr frame = MakeFilled(PIX_FMT_GRAY8, 30, 20, 0);
    const std::vector<Contour> contours{Box(1, 1, 4, 4), {}, Box(10, 2, 12, 18)};
    PaintContours(contours, frame, Proc::Color(128, 128, 128), false);
    EXPECT_EQ(ByteAt(frame, 1, 1), 128);
    EXPECT_EQ(ByteAt(frame, 4, 4), 128);
    EXPECT_EQ(ByteAt(frame, 11, 17), 128);
    EXPECT_EQ(ByteAt(frame, 5, 5), 0);
    EXPECT_EQ(ByteAt(frame, 9, 10), 0);
}
