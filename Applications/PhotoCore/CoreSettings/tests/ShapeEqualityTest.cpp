/*
 * Pins down when two shapes count as equal and what resetting, removing and scaling do to their
 * state. Shapes are built through the helpers of the support header, changed through their
 * settings or handle, and then compared with the equality operators or read back field by field.
 * Equality here is about looks: bookkeeping such as index and tools does not take part, so tests
 * elsewhere that need those values must check them one by one. No test shares state with another.
 */
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace ShapeTest;

// One comparison: the two shapes, the verdict expected for them, and a name that is printed on
// failure to tell the rows apart.
struct EqualityRow
{
    const char* name;
    ShapeInfo a;
    ShapeInfo b;
    bool equal;
};

// Builds a line from a fixed tool and lets the callback alter it, so two calls differ in nothing
// but what their callbacks do.
ShapeInfo Line(std::function<void(ShapeInfoBase&)> change = {})
{
    ShapeInfo shape{LineInfo(IToolsId::SHAPE_LINE)};
    // The default argument is an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (change)
        change(shape.GetImpl());
    return shape;
}

TEST(ShapeEquality, TableOfCases)
{
    // The value is captured by copy because the returned lambda runs after this call has ended.
    const auto z = [](double value) { return [value](ShapeInfoBase& s) { s.SetZValue(value); }; };
    // The numbers sit on both sides of the tolerance: z-values 0.000005 apart are equal and
    // 0.00002 apart are not, while line lengths 0.000009 apart are still equal. An angle of 0.0001
    // against 0 is already a difference.
    const std::vector<EqualityRow> rows{
        {"z-values within the tolerance", Line(z(100.0)), Line(z(100.000005)), true},
        {"z-values just outside it", Line(z(100.0)), Line(z(100.00002)), false},
        {"index, saved flag, tools and change type are left out", Line(),
         Line([](ShapeInfoBase& s) {
             // All six of these may differ at once without making the shapes unequal.
             s.SetIndex(9);
             s.SetSaved(true);
             s.SetToolId(IToolsId::TEXT);
             s.SetCurrentTool(IToolsId::CROP);
             s.SetPreserveToolIdOnUndo(false);
             s.SetChangeType(5);
         }),
         true},
        {"visibility counts", Line(), Line([](ShapeInfoBase& s) { s.SetVisible(false); }), false},
        {"preset id counts", Line(), Line([](ShapeInfoBase& s) { s.SetPresetId("x"); }), false},
        {"position counts", Line(), Line([](ShapeInfoBase& s) { s.GetPosition().SetAngle(0.0001); }), false},
        {"default flag counts", Line(), Line([](ShapeInfoBase& s) { s.GetPosition().SetDefault(false); }), false},
        {"different kinds with the same attributes", ShapeInfo(LineInfo(IToolsId::NONE)),
         ShapeInfo(ArrowInfo(IToolsId::NONE)), false},
        {"ellipse and rectangle with the same box", ShapeInfo(EllipseInfo(IToolsId::NONE)),
         ShapeInfo(RectangleInfo(IToolsId::NONE)), false},
        {"fresh shapes of one kind from different tools", ShapeInfo(TextInfo(IToolsId::TEXT)),
         ShapeInfo(TextInfo(IToolsId::SHAPE_FRAME)), true},
        {"line length within the tolerance",
         MakeShape<LineInfo>(IToolsId::NONE, [](auto& s) { s.length = 0.5; }),
         MakeShape<LineInfo>(IToolsId::NONE, [](auto& s) { s.length = 0.500009; }), true},
        {"pictures differing in shadow offset y", ShapeInfo(PixmapInfo(IToolsId::NONE)),
         MakeShape<PixmapInfo>(IToolsId::NONE, [](auto& s) { s.shadowOffsetY = 2; }), false},
        {"foregrounds differing in the in-use flag", ShapeInfo(ForegroundInfo(IToolsId::NONE)),
         MakeShape<ForegroundInfo>(IToolsId::NONE, [](auto& s) { s.inUse = true; }), false},
        {"lassos differing in one point's button flag",
         MakeShape<LassoInfo>(IToolsId::NONE, [](auto& s) { s.lassos = {{{{1, 2, false}}, false}}; }),
         MakeShape<LassoInfo>(IToolsId::NONE, [](auto& s) { s.lassos = {{{{1, 2, true}}, false}}; }), false},
        {"texts differing in the font", ShapeInfo(TextInfo(IToolsId::NONE)),
         MakeShape<TextInfo>(IToolsId::NONE, [](auto& s) { s.font = "Serif"; }), false},
        {"colours count", ShapeInfo(MarkerInfo(IToolsId::NONE)),
         MakeShape<MarkerInfo>(IToolsId::NONE, [](auto& s) { s.outlineColor = Proc::Color(0, 0, 0, 1); }), false},
    };
    for (const EqualityRow& row : rows)
    {
        // Checked in both directions and through the negated operator, so a comparison that looks
        // at one operand's kind only, or an operator!= that drifts from operator==, shows up.
        EXPECT_EQ(row.a == row.b, row.equal) << row.name;
        EXPECT_EQ(row.b == row.a, row.equal) << row.name;
        EXPECT_EQ(row.a != row.b, !row.equal) << row.name;
    }
}

TEST(ShapeEquality, ForegroundEffectComparisonLooksAtTheEffectParametersOnly)
{
    ForegroundInfoDetails::RenderingType a;
    ForegroundInfoDetails::RenderingType b;
    // The in-use flag and the scale make full equality fail, yet the effect comparison skips both.
    // Of the fields changed here, only morph makes it report a difference.
    b.inUse = true;
    b.scale = ScaleType(2.0);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsEqualEffectInfo(b));
    b.morph = 1;
    EXPECT_FALSE(a.IsEqualEffectInfo(b));
}

TEST(ShapeReset, ResetKeepsKindFieldsExceptWhereAKindResetsItsOwn)
{
    // Each value set here differs from what a fresh rectangle has, so a reset that touched it
    // would be noticed.
    ShapeInfo rectangle = MakeShape<RectangleInfo>(IToolsId::SHAPE_FRAME, [](auto& s) {
        s.radius = 3.0;
        s.thickness = 4;
        s.width = 0.5;
    });
    rectangle->SetChangeType(3);
    rectangle->GetPosition() = PositionType(0.1, 0.2, 30.0, false);
    rectangle->Reset();
    const auto& settings = dynamic_cast<const RectangleInfo&>(rectangle.GetImpl()).Settings();
    // The reset leaves the geometry of the kind and the change type alone; colours, tool id and
    // position are what it puts back.
    EXPECT_EQ(settings.radius, 3.0);
    EXPECT_EQ(settings.thickness, 4);
    EXPECT_EQ(settings.width, 0.5);
    EXPECT_EQ(settings.color, Proc::Color(0, 0, 0, 255));
    EXPECT_EQ(settings.outlineColor, Proc::Color(0, 0, 0, 255));
    EXPECT_EQ(rectangle->GetChangeType(), 3);
    EXPECT_EQ(rectangle->GetToolId(), IToolsId::NONE);
    // The position returns to the centre without rotation, but its default flag is false, whereas
    // a fresh shape has it true.
    EXPECT_EQ(rectangle->GetPosition(), PositionType(0.5, 0.5, 0.0, false));

    ShapeInfo foreground = MakeShape<ForegroundInfo>(IToolsId::NONE, [](auto& s) {
        s.scale = ScaleType(2.0);
        s.smooth = 2;
    });
    foreground->Reset();
    const auto& fg = dynamic_cast<const ForegroundInfo&>(foreground.GetImpl()).Settings();
    // A foreground resets its scale itself, while its smooth value survives.
    EXPECT_EQ(fg.scale, ScaleType(1.0));
    EXPECT_EQ(fg.smooth, 2);

    ShapeInfo lasso = MakeShape<LassoInfo>(IToolsId::NONE, [](auto& s) {
        s.lassos.resize(2);
        s.activeLasso = 1;
    });
    lasso->Reset();
    EXPECT_TRUE(dynamic_cast<const LassoInfo&>(lasso.GetImpl()).Settings().lassos.empty());
    // Resetting is not the same as constructing: the colours after a reset are not those a new
    // object starts with, so the two compare unequal.
    EXPECT_FALSE(RenderingTypeBase() == [] {
        RenderingTypeBase reset;
        reset.Reset();
        return reset;
    }());
}

TEST(ShapeRemove, RemovalHidesAndClearsTheToolOnlyForKindsThatDoSo)
{
    for (bool clearsTool : {true, false})
    {
        ShapeInfo shape = clearsTool ? ShapeInfo(TextInfo(IToolsId::TEXT)) : ShapeInfo(PixmapInfo(IToolsId::NONE));
        // Both kinds start with the same current tool, so the different outcome below comes from
        // the kind alone: the text drops to NONE and the pixmap keeps TEXT.
        shape->SetCurrentTool(IToolsId::TEXT);
        shape->SetSaved(true);
        shape->Remove(true);
        EXPECT_FALSE(shape->IsVisible());
        EXPECT_FALSE(shape->GetSavedFlag());
        EXPECT_EQ(shape->GetCurrentToolID(), clearsTool ? IToolsId::NONE : IToolsId::TEXT);
    }
}

TEST(ScaleAndIndex, ArithmeticAndMaxIndex)
{
    const ScaleType two(2.0);
    // A scale built from one number uses it for both axes, so 2.0 times 1.5 equals (3.0, 3.0).
    EXPECT_EQ(two * 1.5, ScaleType(3.0, 3.0));
    EXPECT_EQ(ScaleType(3.0, 6.0) / 3.0, ScaleType(1.0, 2.0));
    EXPECT_EQ(two, ScaleType(2.0));
    // 0xFFFFFFFF stands for "no index" on either side. A plain maximum would return it instead of
    // 3 or 5.
    EXPECT_EQ(MaxIndex(0xFFFFFFFFu, 3), 3u);
    EXPECT_EQ(MaxIndex(5, 0xFFFFFFFFu), 5u);
    EXPECT_EQ(MaxIndex(2, 7), 7u);
}
}
