/*
 * Checks the geometry, pens, picking and painting of the shape items on a 400 x 300 scene. Shape
 * builders turn pixel positions into the fractions that the settings hold, the fixture wraps each
 * shape in a group on its scene, and the pixel helpers measure the rendered picture. Other cases
 * ask the items directly for lines, pens and pick shapes, or change the group's settings and lay
 * the item out again. Each group must leave the scene before an unrelated one is rendered, which
 * the scope of its owning pointer takes care of. The last case compares two ways of rendering real
 * groups.
 */
#include "ShapeItemsSupport.h"

#include <Korvel/VovudEro/VovudEroShape/ArrowItem.h>
#include <Korvel/VovudEro/VovudEroShape/LineItemBase.h>
#include <Korvel/VovudEro/VovudEroShape/LineMetrics.h>
#include <Korvel/VovudEro/VovudEroShape/RectItems.h>
#include <Korvel/VovudEro/VovudEroShape/RectMetrics.h>
#include <Korvel/VovudEro/VovudEroShape/ShapedArrowItem.h>
#include <Korvel/VovudEro/VovudEroShape/LineGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RectGroup.h>

#include <GraphicsItems/PartialSceneRenderer.h>

#include <QGraphicsRectItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

using namespace Korvel;
using namespace Korvel::VovudEro::VovudEroShape;
using ShapeItemsTesting::ItemGroup;
using ShapeItemsTesting::Render;

namespace
{
// Main and outline share no colour channel, so any blue in a picture comes from the outline.
const QColor MAIN(255, 0, 0);
const QColor OUTLINE(0, 0, 255);
// Lines run from (100, 150) to (300, 150) on a 400 x 300 picture.
constexpr int Y = 150;
constexpr int START = 100;
// Pixel 299 covers 299 to 300, so the last painted column of such a line is END - 1.
constexpr int END = 300;

// The outline is a fraction of the thickness on each side: 5 with 0.1 gives 5 + 2 x 0.5 = 6 for
// the outline pen. The length is a fraction of the picture's width: 0.5 x 400 = 200 pixels, from
// 100 to 300.
template <class Info>
Info LineShape(int thickness, double outline, double length = 0.5)
{
    Info shape(PhotoCore::IToolsId::Value{});
    shape.GetPosition().SetX(START / 400.0);
    shape.GetPosition().SetY(Y / 300.0);
    shape.SetIndex(0);
    auto& settings = shape.Settings();
    settings.color = Proc::Color(MAIN.red(), MAIN.green(), MAIN.blue());
    settings.outlineColor = Proc::Color(OUTLINE.red(), OUTLINE.green(), OUTLINE.blue());
    settings.thickness = thickness;
    settings.outlineThickness = outline;
    settings.length = length;
    return shape;
}

PhotoCore::ArrowInfo ArrowShape(int head, int tail, int thickness = 5, double outline = 0.1, double length = 0.5)
{
    auto shape = LineShape<PhotoCore::ArrowInfo>(thickness, outline, length);
    shape.Settings().headType = head;
    shape.Settings().tailType = tail;
    return shape;
}

// A box whose outer edge starts at (100, 100), 194 x 94 on the 400 x 300 picture plus its stroke.
template <class Info>
Info BoxShape(int thickness, double outline, double width = 194 / 400.0, double height = 94 / 300.0)
{
    // The position is 0.25 x 400 = 100 and 300 / 3 = 100. Width and height describe the centre
    // line of the stroke, so 194 x 94 with a 6 wide stroke makes an outer box of 200 x 100.
    Info shape(PhotoCore::IToolsId::Value{});
    shape.GetPosition().SetX(0.25);
    shape.GetPosition().SetY(1 / 3.0);
    shape.SetIndex(0);
    auto& settings = shape.Settings();
    settings.color = Proc::Color(MAIN.red(), MAIN.green(), MAIN.blue());
    settings.outlineColor = Proc::Color(OUTLINE.red(), OUTLINE.green(), OUTLINE.blue());
    // The marker's settings are kept out of this branch at compile time, so both stroke arguments
    // are ignored for a marker.
    if constexpr (!std::is_same_v<Info, PhotoCore::MarkerInfo>)
    {
        settings.thickness = thickness;
        settings.outlineThickness = outline;
    }
    settings.width = width;
    settings.height = height;
    return shape;
}

PhotoCore::RectangleInfo Frame(double radius, int thickness = 5, double outline = 0.1)
{
    auto shape = BoxShape<PhotoCore::RectangleInfo>(thickness, outline);
    shape.Settings().radius = radius;
    return shape;
}

// Any alpha above zero counts, so a faint antialiased edge pixel is painted too. The coordinates
// must lie inside the picture.
bool Painted(const QImage& picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y)) > 0;
}

// How many rows of this column are painted.
int ColumnHeight(const QImage& picture, int x)
{
    // Gaps are not noticed: two separate runs of 3 rows count the same as one run of 6.
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y)
        rows += Painted(picture, x, y);
    return rows;
}

// The most rows painted in one column from x0 to x1.
int WidestColumn(const QImage& picture, int x0, int x1)
{
    int widest = 0;
    for (int x = x0; x <= x1; ++x)
        widest = std::max(widest, ColumnHeight(picture, x));
    return widest;
}

// The first and last painted column of the row.
std::pair<int, int> RowExtent(const QImage& picture, int y)
{
    // A row without paint gives {-1, -1}. Holes between the two ends do not show in the result.
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x)
        if (Painted(picture, x, y))
        {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

// The limit of 60 lets a weak trace of blue pass. QImage::pixel gives colours without the alpha
// premultiplied, so the blue of a half-covered outline pixel is not halved.
bool HasOutlineColour(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qBlue(picture.pixel(x, y)) > 60)
                return true;
    return false;
}

class ShapeItems : public ::testing::Test
{
protected:
    // The stored picture and the scene have the same size, so fractions of the frame map straight
    // to scene units.
    ShapeItems() : scene(0, 0, 400, 300) { storage.AddPicture(400, 300); }

public:
    // Public because the lambdas in the frame preset table call it through a ShapeItems reference,
    // which protected access would not allow from a derived test class.
    template <class Item, class Metrics = ShapeItemsTesting::NoMetrics>
    std::unique_ptr<ItemGroup<Item, Metrics>> Group(const PhotoCore::ShapeInfoBase& shape)
    {
        return std::make_unique<ItemGroup<Item, Metrics>>(scene, *storage.undo, shape);
    }

protected:

    // Declared before the scene and so destroyed after it; items still on the scene can use the
    // store until they are gone.
    PicKitUtilTesting::Storage storage;
    QGraphicsScene scene;
};

struct LinePreset
{
    std::string name;
    bool arrow;
    // Cap codes: 0 is no cap, 1 to 3 are pointed, 4 is round and 5 is square. The checks below
    // choose their expectations by these ranges, so a new code needs a place in them.
    int head;
    int tail;
};

// The arrow and line presets as shipped: line1 is a plain line, line2 and line3 arrows with
// round and square ends.
const LinePreset LINE_PRESETS[] = {
    {"arrow1", true, 0, 1},  {"arrow2", true, 0, 2},  {"arrow3", true, 0, 3},  {"arrow4", true, 1, 1},
    {"arrow5", true, 2, 2},  {"arrow6", true, 3, 3},  {"arrow7", true, 4, 1},  {"arrow8", true, 4, 2},
    {"arrow9", true, 4, 3},  {"arrow10", true, 5, 1}, {"arrow11", true, 5, 2}, {"arrow12", true, 5, 3},
    {"line1", false, 0, 0},  {"line2", true, 4, 4},   {"line3", true, 5, 5},
};

TEST_F(ShapeItems, LineAndArrowPresetsDrawTheirShaftCapsAndOutline)
{
    for (const LinePreset& preset : LINE_PRESETS)
    {
        SCOPED_TRACE(preset.name);
        for (const double outline : {0.1, 0.0})
        {
            SCOPED_TRACE("outline " + std::to_string(outline));
            // Lives for one pass of the loop, so each group is off the scene before the next one
            // is rendered. The base pointer holds either of the two group types.
            std::unique_ptr<QGraphicsItem> group;
            if (preset.arrow)
                group = Group<ArrowItem>(ArrowShape(preset.head, preset.tail, 5, outline));
            else
                group = Group<LineItem>(LineShape<PhotoCore::LineInfo>(5, outline));
            const QImage picture = Render(scene);

            // Column 200 is halfway along the line, far from both caps, so the main pen must cover
            // this pixel fully and hide the outline pen beneath it.
            EXPECT_EQ(picture.pixel(200, Y), MAIN.rgba());
            // The outline pen is 6 wide against the main pen's 5 only with an outline.
            EXPECT_EQ(HasOutlineColour(picture), outline > 0);

            const auto [first, last] = RowExtent(picture, Y);
            EXPECT_NEAR(first, START, 1);
            EXPECT_NEAR(last, END - 1, 1);
            const int shaft = ColumnHeight(picture, 200);
            // A pen 5 wide about y 150 covers 147.5 to 152.5 and touches 6 rows; one 6 wide covers
            // 147 to 153, also 6 rows. The limit leaves one row to spare.
            EXPECT_LE(shaft, 7);
            // A start cap is wider than the shaft near the start point; without one the shaft
            // begins there.
            const int nearStart = WidestColumn(picture, START, START + 12);
            if (preset.head == 0)
            {
                EXPECT_EQ(nearStart, shaft);
            }
            else
            {
                EXPECT_GT(nearStart, shaft + 2);
            }
            // Each arrow preset in the table has a tail code above 0, so an end cap is expected
            // without looking at the code.
            if (preset.arrow)
            {
                EXPECT_GT(WidestColumn(picture, END - 12, END - 1), shaft + 2);
            }
            // Pointed caps are narrow at the tip and wide behind it.
            if (preset.tail >= 1 && preset.tail <= 3)
            {
                // Both columns lie inside the 15 pixel cap, 2 and 10 pixels from the end point, so
                // this compares two places on the cap and not cap with shaft.
                EXPECT_LT(ColumnHeight(picture, END - 2), ColumnHeight(picture, END - 10));
            }
            if (preset.head >= 1 && preset.head <= 3)
            {
                EXPECT_LT(ColumnHeight(picture, START + 1), ColumnHeight(picture, START + 9));
            }
        }
    }
}

// The outline is fixed at 0.1 so that the caller can show that a shaped arrow ignores it.
PhotoCore::ShapedArrowInfo ShapedArrowShape(int arrowShape, int thickness = 5, double length = 0.5)
{
    auto shape = LineShape<PhotoCore::ShapedArrowInfo>(thickness, 0.1, length);
    shape.Settings().arrowShape = arrowShape;
    return shape;
}

TEST_F(ShapeItems, ShapedArrowPresetsFillABodyAndAHeadTowardsTheEndPoint)
{
    for (int arrowShape = 0; arrowShape <= 3; ++arrowShape)
    {
        SCOPED_TRACE("shapedarrow" + std::to_string(arrowShape + 1));
        const auto group = Group<ShapedArrowItem>(ShapedArrowShape(arrowShape));
        const QImage picture = Render(scene);
        // Alpha is left out of this comparison, so a partly covered pixel passes as long as its
        // colour is pure main colour.
        const QColor middle = picture.pixelColor(200, Y - 1);
        EXPECT_EQ(middle.red(), 255);
        EXPECT_EQ(middle.blue(), 0);
        // Filled only: the outline colour is never drawn.
        EXPECT_FALSE(HasOutlineColour(picture));
        const auto [first, last] = RowExtent(picture, Y);
        EXPECT_NEAR(first, START, 1);
        EXPECT_NEAR(last, END - 1, 1);
        // A head of 3 x 5 behind the tip, wider than the body.
        EXPECT_EQ(group->item->HeadSize(), 15);
        // The window spans the whole 15 pixel head. One row less than 15 is accepted at the widest
        // place.
        EXPECT_GE(WidestColumn(picture, END - 15, END - 1), 14);
        EXPECT_LE(ColumnHeight(picture, 200), 6);
        EXPECT_LT(ColumnHeight(picture, END - 1), ColumnHeight(picture, END - 10));
    }
}

TEST_F(ShapeItems, ShapedArrowHeadFollowsItsLengthWithHysteresis)
{
    // Thickness 10 asks for a head of 3 x 10 = 30, but the line is just 20 pixels long, so the
    // head becomes a third of it, 20 / 3 cut down to 6.
    const auto group = Group<ShapedArrowItem>(ShapedArrowShape(0, 10, 20 / 400.0));
    ShapedArrowItem& arrow = *group->item;
    EXPECT_EQ(arrow.HeadSize(), 6);
    // A reference into the group's live settings: writing to it and calling Apply lays the arrow
    // out again without a Setup, which would replace the settings and leave the reference
    // dangling.
    auto& length = dynamic_cast<PhotoCore::ShapedArrowInfo&>(group->GetSettings()).Settings().length;
    // (length in pixels, head size after the layout)
    const std::pair<double, int> steps[] = {{120, 40}, {120, 30}, {200, 30}, {60, 20}, {45, 15}, {200, 66}, {200, 30}};
    for (const auto& [pixels, head] : steps)
    {
        SCOPED_TRACE(pixels);
        length = pixels / 400;
        arrow.Apply();
        EXPECT_EQ(arrow.HeadSize(), head);
        EXPECT_NEAR(arrow.line().length(), pixels, 0.01);
    }
    // This is 0.004 pixels on a 400 wide picture. The layout must still leave a line of some
    // length with its point.
    length = 0.00001;
    arrow.Apply();
    EXPECT_GE(arrow.line().length(), 3.0);
    EXPECT_TRUE(arrow.HasPointedHead());
}

TEST_F(ShapeItems, LargeCapIsBuiltAtHalfSizeAndScaledUp)
{
    ArrowHeadItem cap(90, 1, nullptr, nullptr);
    // The bounding rectangle reports the full 90, while the path is 45 and the transform doubles
    // it: 45 x 2 = 90. Code that measures a large cap by its path gets half the size.
    EXPECT_EQ(cap.boundingRect().size(), QSizeF(90, 90));
    EXPECT_EQ(cap.path().boundingRect().size(), QSizeF(45, 45));
    EXPECT_DOUBLE_EQ(cap.transform().m11(), 2.0);
    EXPECT_DOUBLE_EQ(cap.transform().m22(), 2.0);

    // Cap code 0 has no extent, whatever size is asked for.
    ArrowHeadItem none(90, 0, nullptr, nullptr);
    EXPECT_TRUE(none.boundingRect().isEmpty());
}

TEST_F(ShapeItems, DashesHaveEqualLengthsInBothPens)
{
    for (int style = 1; style <= 4; ++style)
    {
        auto shape = LineShape<PhotoCore::LineInfo>(5, 0.1);
        shape.Settings().style = style;
        auto group = Group<LineItem>(shape);
        // Qt measures dash patterns in pen widths, so equal numbers would drift apart on pens of 5
        // and 6. A dash of 15 pixels is 3 for the main pen and 2.5 for the outline pen, hence the
        // products are compared.
        const QPen& main = group->item->MainPen();
        const QPen& outline = group->item->OutlinePen();
        // Must stop the test on a mismatch, since the loop indexes both patterns by the length of
        // the first.
        ASSERT_EQ(main.dashPattern().size(), outline.dashPattern().size());
        for (int i = 0; i < main.dashPattern().size(); ++i)
            EXPECT_NEAR(main.dashPattern()[i] * main.widthF(), outline.dashPattern()[i] * outline.widthF(), 1e-9);
    }
}

TEST_F(ShapeItems, NothingIsShorterThanItsCapsOrItsOutline)
{
    auto arrow = Group<ArrowItem>(ArrowShape(1, 1, 5, 0.1, 0.00001));
    // Two caps of 15 with their half-pixel rings on both sides.
    EXPECT_GE(arrow->item->line().length(), 2 * (15 + 1.0) - 1e-9);
    // The fitted length is written back into the settings.
    EXPECT_NEAR(dynamic_cast<PhotoCore::ArrowInfo&>(arrow->GetSettings()).Settings().length * 400,
                arrow->item->line().length(), 1e-6);

    auto line = Group<LineItem>(LineShape<PhotoCore::LineInfo>(5, 0.1, 0.00001));
    // A plain line has no caps to fit, so its lower limit is the width of the outline pen, 5 + 2 x
    // 0.5 = 6.
    EXPECT_GE(line->item->line().length(), 6.0);
    line->item->Resize(-1000);
    // Unlike the arrow above, the plain line keeps the tiny fraction in its settings: 0.00001 is
    // stored, while the line on the scene stays at 6 or more.
    EXPECT_DOUBLE_EQ(dynamic_cast<PhotoCore::LineInfo&>(line->GetSettings()).Settings().length, 0.00001);
    EXPECT_GE(line->item->line().length(), 6.0);
    EXPECT_FALSE(Render(scene).isNull());
}

TEST_F(ShapeItems, ZeroThicknessDrawsOnePixelWideWithCaps)
{
    auto arrow = Group<ArrowItem>(ArrowShape(1, 1, 0, 0.1));
    // Thickness 0 is raised to 1 before sizes are derived from it, so the cap is 3 x 1 = 3 and not
    // empty. A zero width would also have its own meaning in Qt, a cosmetic pen.
    EXPECT_DOUBLE_EQ(arrow->item->MainPen().widthF(), 1.0);
    EXPECT_EQ(arrow->item->EndCap().boundingRect().size(), QSizeF(3, 3));
    EXPECT_TRUE(std::isfinite(arrow->item->line().length()));
    const QImage picture = Render(scene);
    EXPECT_TRUE(Painted(picture, 200, Y));
    EXPECT_GT(ColumnHeight(picture, END - 2), 1);

    auto shaped = Group<ShapedArrowItem>(ShapedArrowShape(0, 0));
    EXPECT_EQ(shaped->item->HeadSize(), 3);

    auto line = Group<LineItem>(LineShape<PhotoCore::LineInfo>(0, 0.0));
    EXPECT_DOUBLE_EQ(line->item->OutlinePen().widthF(), 1.0);
    // The group itself runs with metrics that do nothing, so real line metrics are built beside
    // it. They need init before minSize is read.
    LineMetrics metrics(line.get(), *storage.undo);
    metrics.init();
    EXPECT_EQ(metrics.minSize(), QSizeF(1, 1));
}

TEST_F(ShapeItems, FrameWithoutAreaLeavesTheLayoutAlone)
{
    // A store without steps has no frame.
    PicKitUtilTesting::Storage empty;
    {
        // Built directly because the fixture's Group uses the store that does have a picture. The
        // inner block takes the arrow off the scene before the frame is added.
        ItemGroup<ArrowItem> arrow(scene, *empty.undo, ArrowShape(1, 1));
        const QLineF before = arrow.item->line();
        // Without a frame there is no width to turn pixels into a fraction, so a resize must leave
        // both the line and the stored length as they were, and no value may become infinite or
        // NaN.
        arrow.item->Resize(20);
        EXPECT_EQ(arrow.item->line(), before);
        EXPECT_DOUBLE_EQ(dynamic_cast<PhotoCore::ArrowInfo&>(arrow.GetSettings()).Settings().length, 0.5);
        EXPECT_TRUE(std::isfinite(arrow.item->boundingRect().width()));
        EXPECT_TRUE(std::isfinite(arrow.item->line().length()));
    }
    ItemGroup<RectItem, RectMetrics> frame(scene, *empty.undo, BoxShape<PhotoCore::RectangleInfo>(5, 0.1));
    // Both forms of Resize are covered, the one by a single amount and the one by width and height
    // apart.
    frame.item->Resize(10);
    frame.item->Resize(10, 10);
    const auto& box = dynamic_cast<PhotoCore::RectangleInfo&>(frame.GetSettings()).Settings();
    EXPECT_DOUBLE_EQ(box.width, 194 / 400.0);
    EXPECT_DOUBLE_EQ(box.height, 94 / 300.0);
}

TEST_F(ShapeItems, ThinLineIsPickedOnABandTwiceTheGripWide)
{
    auto line = Group<LineItem>(LineShape<PhotoCore::LineInfo>(1, 0.0));
    EXPECT_DOUBLE_EQ(line->item->GetGripField(), 5.0);
    // The grip reaches to both sides of the line: 2 x 5 = 10, and after the item is scaled by 2 it
    // is 2 x 10 = 20.
    EXPECT_GE(line->item->shape().boundingRect().height(), 10.0);
    line->item->SetScale(2);
    EXPECT_DOUBLE_EQ(line->item->GetGripField(), 10.0);
    EXPECT_GE(line->item->shape().boundingRect().height(), 20.0);
    // Item coordinates: 9 below the axis is inside a half band of 10, but would be outside the
    // half band of 5 at scale 1.
    EXPECT_TRUE(line->item->shape().contains(QPointF(100, 9)));
}

TEST_F(ShapeItems, FramePresetsDrawHollowBoxesWithTheirCorners)
{
    struct Row
    {
        std::string name;
        // Each row makes another group type, so the maker hides it behind the common base item.
        // The outline is passed in because each row runs with and without it.
        std::function<std::unique_ptr<QGraphicsItem>(ShapeItems&, double outline)> make;
        bool sharpCorner;
        bool border;
    };
    const Row rows[] = {
        {"rect1", [](ShapeItems& t, double o) { return t.Group<RectItem, RectMetrics>(Frame(0, 5, o)); }, true, false},
        {"rect2", [](ShapeItems& t, double o) { return t.Group<RectItem, RectMetrics>(Frame(0.5, 5, o)); }, false, true},
        {"ellipse1",
         [](ShapeItems& t, double o) {
             return t.Group<EllipseItem, RectMetrics>(BoxShape<PhotoCore::EllipseInfo>(5, o));
         },
         false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (const double outline : {0.1, 0.0})
        {
            SCOPED_TRACE("outline " + std::to_string(outline));
            const auto group = row.make(*this, outline);
            const QImage picture = Render(scene);
            // The main pen's middle on the top and left edges; hollow inside.
            EXPECT_EQ(picture.pixel(200, 103), MAIN.rgba());
            EXPECT_EQ(picture.pixel(103, 150), MAIN.rgba());
            EXPECT_FALSE(Painted(picture, 200, 150));
            // One pixel in from the outer corner there is paint for a square corner, while a
            // rounded corner or an ellipse curves away from it.
            EXPECT_EQ(Painted(picture, 101, 101), row.sharpCorner);
            EXPECT_EQ(HasOutlineColour(picture), outline > 0);
            // The group holds one child, its main item; the cast to the shared base reaches frames
            // and ellipses alike.
            const auto* box = dynamic_cast<const RectItemBase*>(group->childItems().front());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->showFrame(), row.border);
            // The outer box is the stored box plus one whole stroke, half on each side: 194 + 6 =
            // 200 with the outline, 194 + 5 = 199 without.
            const double stroke = outline > 0 ? 6 : 5;
            EXPECT_EQ(box->frame(), QRectF(0, 0, 194 + stroke, 94 + stroke));
        }
    }
    const auto rounded = Group<RectItem, RectMetrics>(Frame(0.5));
    // A quarter of the shorter side of the stroke's centre line.
    EXPECT_DOUBLE_EQ(rounded->item->Radius(), 94 / 4.0);
}

TEST_F(ShapeItems, MarkerMultipliesItsColourAtItsOpacity)
{
    // Starts opaque white instead of going through Render, because multiplying needs a backdrop
    // and a transparent picture offers none.
    QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    // Added before the marker so that the marker is painted over it. It covers the right half from
    // x 200, which splits the marker's box of 100 to 294 into a white and a black part.
    auto* black = scene.addRect(QRectF(200, 0, 200, 300), Qt::NoPen, Qt::black);
    auto shape = BoxShape<PhotoCore::MarkerInfo>(5, 0.1);
    shape.Settings().color = Proc::Color(255, 255, 0);
    shape.Settings().opacity = 128;
    const auto marker = Group<MarkerItem, RectMetrics>(shape);
    {
        QPainter painter(&picture);
        scene.render(&painter, QRectF(), scene.sceneRect());
    }
    const QColor overWhite = picture.pixelColor(150, 150);
    EXPECT_EQ(overWhite.red(), 255);
    EXPECT_EQ(overWhite.green(), 255);
    // Yellow takes away all blue at full strength; at opacity 128 of 255 white keeps 255 - 128 =
    // 127. Red and green are multiplied by 255 and stay full, and black stays black at any
    // opacity.
    EXPECT_NEAR(overWhite.blue(), 127, 2);
    EXPECT_EQ(picture.pixelColor(250, 150), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(350, 250), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(Qt::white));
    // The marker fills its whole box, without an outline.
    EXPECT_EQ(marker->item->rect(), QRectF(0, 0, 194, 94));
    // Deleting an item takes it off its scene, so the scene does not delete it a second time.
    delete black;
}

TEST_F(ShapeItems, FramesArePickedOnTheirBandAndSmallOnesEverywhere)
{
    // Frames of 30 x 30 and 15 x 15 around the stroke: a 1-pixel line with a 29 or 14 pixel box.
    const auto big = Group<RectItem, RectMetrics>(BoxShape<PhotoCore::RectangleInfo>(1, 0, 29 / 400.0, 29 / 300.0));
    EXPECT_EQ(big->item->frame(), QRectF(0, 0, 30, 30));
    // Points are in item coordinates. (5, 15) is 5 from the left edge and inside the band, while
    // the centre of the 30 box is 15 from every edge and stays free for items behind it.
    EXPECT_TRUE(big->item->shape().contains(QPointF(5, 15)));
    EXPECT_FALSE(big->item->shape().contains(QPointF(15, 15)));
    const auto small = Group<RectItem, RectMetrics>(BoxShape<PhotoCore::RectangleInfo>(1, 0, 14 / 400.0, 14 / 300.0));
    // In the 15 box the centre is 7.5 from each edge, and there the whole area is picked, leaving
    // no hole that would be hard to aim around.
    EXPECT_TRUE(small->item->shape().contains(QPointF(7.5, 7.5)));
    const auto ellipse = Group<EllipseItem, RectMetrics>(BoxShape<PhotoCore::EllipseInfo>(1, 0, 29 / 400.0, 29 / 300.0));
    EXPECT_TRUE(ellipse->item->shape().contains(QPointF(15, 2)));
    EXPECT_FALSE(ellipse->item->shape().contains(QPointF(15, 15)));
}

TEST_F(ShapeItems, BoxesNeverShrinkBelowOnePixelAndStoreTheirSize)
{
    const auto frame = Group<RectItem, RectMetrics>(Frame(0));
    frame->item->Resize(10);
    // Refers to the live settings, so the checks below see what each Resize stored.
    auto& box = dynamic_cast<PhotoCore::RectangleInfo&>(frame->GetSettings()).Settings();
    // The diagonal grows by 20 at the same aspect.
    EXPECT_NEAR(std::hypot(frame->item->rect().width(), frame->item->rect().height()), std::hypot(194, 94) + 20, 1e-9);
    EXPECT_DOUBLE_EQ(box.width, frame->item->rect().width() / 400);
    EXPECT_DOUBLE_EQ(box.height, frame->item->rect().height() / 300);
    // With two amounts the sides change independently, so only the width meets the limit of 1
    // here.
    frame->item->Resize(-1000, 5);
    EXPECT_EQ(frame->item->rect().size(), QSizeF(1, frame->item->rect().height()));
    frame->item->Resize(-1000);
    EXPECT_GE(frame->item->rect().width(), 1);
    EXPECT_GE(frame->item->rect().height(), 1);
    // The group keeps the whole box at least twice the outline.
    frame->metrics.init();
    // The stroke is 6, so the limit is 2 x 6 = 12. A box of 1 with its stroke would measure 7, yet
    // the metrics report at least 12. The metrics need init to take in the item's new state.
    EXPECT_EQ(frame->metrics.minSize(), QSizeF(12, 12));
    EXPECT_GE(frame->metrics.size().width(), 12);
}

TEST_F(ShapeItems, DashedFrameClipsToItsBandAndStartsWithAGap)
{
    auto shape = Frame(0);
    shape.Settings().style = 1;
    const auto dashed = Group<RectItem, RectMetrics>(shape);
    EXPECT_TRUE(dashed->item->flags() & QGraphicsItem::ItemClipsToShape);
    // Dash offsets are also in pen widths: 2.2 x 5 = 11 pixels on the main pen, so the 6 wide
    // outline pen needs 11 / 6. Otherwise the gaps of the two pens would not line up.
    EXPECT_DOUBLE_EQ(dashed->item->MainPen().dashOffset(), 2.2);
    EXPECT_DOUBLE_EQ(dashed->item->OutlinePen().dashOffset() * 6, 2.2 * 5);
    const auto solid = Group<RectItem, RectMetrics>(Frame(0));
    EXPECT_FALSE(solid->item->flags() & QGraphicsItem::ItemClipsToShape);
}

TEST_F(ShapeItems, ZeroThicknessFrameDrawsOnePixelWide)
{
    const auto frame = Group<RectItem, RectMetrics>(BoxShape<PhotoCore::RectangleInfo>(0, 0.1));
    EXPECT_DOUBLE_EQ(frame->item->MainPen().widthF(), 1.0);
    // Twice a stroke of at least 1, the same rule that gives 12 for a stroke of 6.
    EXPECT_GE(frame->metrics.minSize().width(), 2.0);
    EXPECT_TRUE(Painted(Render(scene), 200, 100));
}
}

// Stills draw the shapes through the partial renderer: a half-opaque arrow and a dashed frame
// (clipped to its band) look there as they do on the scene.
TEST_F(ShapeItems, StillsOfGroupsMatchTheScene)
{
    using VovudEro::VovudEroShape::LineGroup;
    using VovudEro::VovudEroShape::RectGroup;
    // No start cap and a pointed end. The opacity set below belongs to the group, so the picture
    // shows how both renderers blend it.
    auto arrow = ArrowShape(0, 1, 9, 0.2);
    arrow.Settings().opacity = 128;
    auto frame = Frame(0, 9, 0.2);
    frame.Settings().style = 1;
    frame.Settings().opacity = 200;
    const VovudEro::ShapeGroupOption noHandles{};
    std::unique_ptr<QGraphicsItem> arrowGroup(LineGroup::Create(scene, *storage.undo, PhotoCore::ShapeInfo(arrow), noHandles));
    std::unique_ptr<QGraphicsItem> frameGroup(RectGroup::Create(scene, *storage.undo, PhotoCore::ShapeInfo(frame), noHandles));
    scene.addItem(arrowGroup.get());
    scene.addItem(frameGroup.get());

    // Both pictures go through the same white background and antialiasing, so the renderer is the
    // one thing that differs between them.
    const auto picture = [](const std::function<void(QPainter&)>& draw) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        return image;
    };
    const QImage fromScene = picture([&](QPainter& painter) { scene.render(&painter); });
    const QImage still = picture([&](QPainter& painter) {
        Rv::PartialSceneRenderer(&scene).Render(&painter, {arrowGroup.get(), frameGroup.get()},
                                                Rv::PartialSceneRenderer::RenderChildren, QRectF(), QRectF(),
                                                Qt::KeepAspectRatio);
    });
    // The arrow's middle is its colour at half strength over white.
    EXPECT_NEAR(qGreen(fromScene.pixel(250, Y)), 127, 2);
    int largest = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
        {
            const QRgb a = still.pixel(x, y);
            const QRgb b = fromScene.pixel(x, y);
            // Alpha needs no comparison, since both pictures start opaque. The worst difference of
            // any channel is kept, and up to 2 steps are accepted for rounding.
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                largest = std::max(largest, std::abs(d));
        }
    EXPECT_LE(largest, 2);
}
