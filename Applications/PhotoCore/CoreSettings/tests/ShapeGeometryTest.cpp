/*
 * Checks how shapes follow quarter turns, crops and resizes of the picture they lie on. Positions
 * and box sizes are fractions of the frame, so the expected numbers come from converting to pixels
 * in the old frame and back to fractions in the new one. Transforms called on a handle return a
 * new shape, and the source is compared again afterwards to show that it stayed as it was. The
 * last test runs all of them with empty frames and regions.
 */
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ShapeTest;

TEST(ShapeGeometry, PositionFollowsQuarterTurnsAndCrops)
{
    PositionType position(0.2, 0.3, 170.0);
    position.Transpose(Turns(0));
    EXPECT_EQ(position, PositionType(0.2, 0.3, 170.0));
    // One turn maps (x, y) to (1 - y, x), so (0.2, 0.3) becomes (0.7, 0.2). The angle 170 + 90 =
    // 260 is wrapped to -100.
    position.Transpose(Turns(1));
    EXPECT_EQ(position, PositionType(0.7, 0.2, -100.0));
    // Continues from the previous result: both coordinates are mirrored, and -100 + 180 gives 80.
    position.Transpose(Turns(2));
    EXPECT_EQ(position, PositionType(0.3, 0.8, 80.0));

    PositionType cropped(0.5, 0.5);
    // The centre is pixel (500, 250). Relative to the region it is (250, 250), which is 250/500 =
    // 0.5 across and 250/250 = 1.0 down.
    cropped.Crop(Frame(1000, 500), ROI{250, 0, 500, 250});
    EXPECT_EQ(cropped, PositionType(0.5, 1.0));
}

TEST(ShapeGeometry, TransposeAspectAndBoxes)
{
    for (int turns : {1, 3})
        EXPECT_DOUBLE_EQ(IRenderingType::GetTransposeAspect(Frame(1920, 1080), Turns(turns)), 0.5625);
    // Without a swap of width and height there is no aspect to apply, and -1.0 signals that.
    for (int turns : {0, 2})
        EXPECT_EQ(IRenderingType::GetTransposeAspect(Frame(1920, 1080), Turns(turns)), -1.0);

    const ShapeInfo rectangle = MakeShape<RectangleInfo>(IToolsId::NONE, [](auto& s) {
        s.width = 0.2;
        s.height = 0.1;
    });
    const auto box = [](const ShapeInfo& shape) { return dynamic_cast<const RectangleInfo&>(shape.GetImpl()).Settings(); };
    // The box is 200 by 50 pixels and keeps that size while it gains a rotation of 90 degrees. The
    // turned frame is 500 by 1000, hence 200/500 = 0.4 and 50/1000 = 0.05.
    const ShapeInfo turned = rectangle.Transpose(Frame(1000, 500), Turns(1));
    EXPECT_DOUBLE_EQ(box(turned).width, 0.4);
    EXPECT_DOUBLE_EQ(box(turned).height, 0.05);
    EXPECT_EQ(turned->GetPosition().GetAngle(), 90.0);
    const ShapeInfo halfTurned = rectangle.Transpose(Frame(1000, 500), Turns(2));
    EXPECT_EQ(box(halfTurned).width, 0.2);
    EXPECT_EQ(box(halfTurned).height, 0.1);
    EXPECT_EQ(box(rectangle).width, 0.2);
}

TEST(ShapeGeometry, ResizeImplKeepsAHorizontalStrokeUntilTheHeightGrows)
{
    struct Row
    {
        unsigned toWidth;
        unsigned toHeight;
        unsigned size;
    };
    // The width doubles in both rows, which only stretches the stroke along its direction. Its
    // thickness grows from 4 to 8 in the second row, where the height doubles too.
    for (const Row& row : {Row{2000, 500, 4}, Row{2000, 1000, 8}})
    {
        double width = 0.1;
        double height = 0.2;
        PositionType position;
        unsigned size = 4;
        IRenderingType::ResizeImpl(Frame(1000, 500), Frame(row.toWidth, row.toHeight), width, height, position, size);
        EXPECT_DOUBLE_EQ(width, 0.1);
        EXPECT_DOUBLE_EQ(height, 0.2);
        EXPECT_EQ(position.GetAngle(), 0.0);
        EXPECT_EQ(size, row.size);
    }
    // A rotated box keeps the sign of its angle.
    double width = 0.1;
    double height = 0.1;
    PositionType position(0.5, 0.5, -30.0);
    unsigned size = 2;
    IRenderingType::ResizeImpl(Frame(1000, 1000), Frame(2000, 1000), width, height, position, size);
    EXPECT_LT(position.GetAngle(), 0.0);
    EXPECT_GE(size, 1u);
}

TEST(ShapeGeometry, LineCropAndTextResize)
{
    const ShapeInfo line = MakeShape<LineInfo>(IToolsId::NONE, [](auto& s) { s.length = 0.5; });
    // Half of 1000 pixels is 500, which fills the whole width of the cropped frame.
    const ShapeInfo cropped = line.Crop(Frame(1000, 500), ROI{0, 0, 500, 500});
    EXPECT_DOUBLE_EQ(dynamic_cast<const LineInfo&>(cropped.GetImpl()).Settings().length, 1.0);

    const ShapeInfo text = MakeShape<TextInfo>(IToolsId::NONE, [](auto& s) {
        s.fontSize = 20;
        s.width = 200.0;
        s.height = 50.0;
    });
    const auto font = [](const ShapeInfo& shape) { return dynamic_cast<const TextInfo&>(shape.GetImpl()).Settings(); };
    const ShapeInfo larger = text.Resize(Frame(1000, 500), Frame(2000, 500));
    // The width ratio of 2 doubles the font size. The measured box is cleared to 0, as it belonged
    // to the old size.
    EXPECT_EQ(font(larger).fontSize, 40);
    EXPECT_EQ(font(larger).width, 0.0);
    EXPECT_EQ(font(larger).height, 0.0);
    // A quarter of 20 would be 5, but the size does not drop below 10 here.
    EXPECT_EQ(font(text.Resize(Frame(1000, 500), Frame(250, 500))).fontSize, 10);

    const ShapeInfo unmeasured = MakeShape<TextInfo>(IToolsId::NONE, [](auto& s) { s.fontSize = 30; });
    // With no text box measured there is nothing to scale from, and the size comes out as 10
    // instead of 60.
    EXPECT_EQ(font(unmeasured.Resize(Frame(1000, 500), Frame(2000, 500))).fontSize, 10);
}

// Frames and regions without area: every kind comes out unchanged and its document holds no
// number that is not finite (the JSON writer stores those as null).
TEST(ShapeGeometry, ZeroSizesLeaveEveryKindUnchanged)
{
    std::vector<ShapeInfo> shapes;
    for (const auto& item : ShapeInfoBase::GetCreatorTable())
    {
        ShapeInfo shape(*item.creator(IToolsId::NONE));
        // Off centre and rotated, so that even a small change by a transform shows in the JSON.
        shape->GetPosition() = PositionType(0.3, 0.4, 20.0);
        shapes.push_back(shape);
    }
    // Resizing treats texts with and without a measured box differently, so one with a width joins
    // the fresh one from the table.
    shapes.push_back(MakeShape<TextInfo>(IToolsId::NONE, [](auto& s) { s.width = 100.0; }));

    for (const ShapeInfo& shape : shapes)
    {
        SCOPED_TRACE(shape.GetClassId());
        const std::string before = ToJson(shape);
        const std::vector<ShapeInfo> results{
            shape.Transpose(Frame(0, 500), Turns(1)),
            shape.Transpose(Frame(1000, 0), Turns(3)),
            shape.Resize(Frame(0, 500), Frame(2000, 1000)),
            shape.Resize(Frame(1000, 0), Frame(2000, 1000)),
            shape.Resize(Frame(1000, 500), Frame(0, 0)),
            shape.Crop(Frame(1000, 500), ROI{0, 0, 0, 250}),
            shape.Crop(Frame(1000, 500), ROI{0, 0, 500, 0}),
        };
        for (std::size_t i = 0; i < results.size(); ++i)
        {
            const std::string after = ToJson(results[i]);
            EXPECT_EQ(after, before) << "case " << i;
            EXPECT_EQ(after.find("null"), std::string::npos) << "case " << i;
        }
    }
}
}
