#include "ShapeItemsSupport.h"

#include <Korvel/VovudEro/VovudEroShape/ArrowItem.h>
#include <Korvel/VovudEro/VovudEroShape/LineItemBase.h>
#include <Korvel/VovudEro/VovudEroShape/LineMetrics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace Korvel;
using namespace Korvel::VovudEro::VovudEroShape;
using ShapeItemsTesting::ItemGroup;
using ShapeItemsTesting::Render;

namespace
{
const QColor MAIN(255, 0, 0);
const QColor OUTLINE(0, 0, 255);
// Lines run from (100, 150) to (300, 150) on a 400 x 300 picture.
constexpr int Y = 150;
constexpr int START = 100;
constexpr int END = 300;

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

bool Painted(const QImage& picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y)) > 0;
}

// How many rows of this column are painted.
int ColumnHeight(const QImage& picture, int x)
{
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
    ShapeItems() : scene(0, 0, 400, 300) { storage.AddPicture(400, 300); }

    template <class Item>
    std::unique_ptr<ItemGroup<Item>> Group(const PhotoCore::ShapeInfoBase& shape)
    {
        return std::make_unique<ItemGroup<Item>>(scene, *storage.undo, shape);
    }

    PicKitUtilTesting::Storage storage;
    QGraphicsScene scene;
};

struct LinePreset
{
    std::string name;
    bool arrow;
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
            std::unique_ptr<QGraphicsItem> group;
            if (preset.arrow)
                group = Group<ArrowItem>(ArrowShape(preset.head, preset.tail, 5, outline));
            else
                group = Group<LineItem>(LineShape<PhotoCore::LineInfo>(5, outline));
            const QImage picture = Render(scene);

            EXPECT_EQ(picture.pixel(200, Y), MAIN.rgba());
            // The outline pen is 6 wide against the main pen's 5 only with an outline.
            EXPECT_EQ(HasOutlineColour(picture), outline > 0);

            const auto [first, last] = RowExtent(picture, Y);
            EXPECT_NEAR(first, START, 1);
            EXPECT_NEAR(last, END - 1, 1);
            const int shaft = ColumnHeight(picture, 200);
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
            if (preset.arrow)
            {
                EXPECT_GT(WidestColumn(picture, END - 12, END - 1), shaft + 2);
            }
            // Pointed caps are narrow at the tip and wide behind it.
            if (preset.tail >= 1 && preset.tail <= 3)
            {
                EXPECT_LT(ColumnHeight(picture, END - 2), ColumnHeight(picture, END - 10));
            }
            if (preset.head >= 1 && preset.head <= 3)
            {
                EXPECT_LT(ColumnHeight(picture, START + 1), ColumnHeight(picture, START + 9));
            }
        }
    }
}

TEST_F(ShapeItems, LargeCapIsBuiltAtHalfSizeAndScaledUp)
{
    ArrowHeadItem cap(90, 1, nullptr, nullptr);
    EXPECT_EQ(cap.boundingRect().size(), QSizeF(90, 90));
    EXPECT_EQ(cap.path().boundingRect().size(), QSizeF(45, 45));
    EXPECT_DOUBLE_EQ(cap.transform().m11(), 2.0);
    EXPECT_DOUBLE_EQ(cap.transform().m22(), 2.0);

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
        const QPen& main = group->item->MainPen();
        const QPen& outline = group->item->OutlinePen();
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
    EXPECT_GE(line->item->line().length(), 6.0);
    line->item->Resize(-1000);
    EXPECT_DOUBLE_EQ(dynamic_cast<PhotoCore::LineInfo&>(line->GetSettings()).Settings().length, 0.00001);
    EXPECT_GE(line->item->line().length(), 6.0);
    EXPECT_FALSE(Render(scene).isNull());
}

TEST_F(ShapeItems, ZeroThicknessDrawsOnePixelWideWithCaps)
{
    auto arrow = Group<ArrowItem>(ArrowShape(1, 1, 0, 0.1));
    EXPECT_DOUBLE_EQ(arrow->item->MainPen().widthF(), 1.0);
    EXPECT_EQ(arrow->item->EndCap().boundingRect().size(), QSizeF(3, 3));
    EXPECT_TRUE(std::isfinite(arrow->item->line().length()));
    const QImage picture = Render(scene);
    EXPECT_TRUE(Painted(picture, 200, Y));
    EXPECT_GT(ColumnHeight(picture, END - 2), 1);

    auto line = Group<LineItem>(LineShape<PhotoCore::LineInfo>(0, 0.0));
    EXPECT_DOUBLE_EQ(line->item->OutlinePen().widthF(), 1.0);
    LineMetrics metrics(line.get(), *storage.undo);
    metrics.init();
    EXPECT_EQ(metrics.minSize(), QSizeF(1, 1));
}

TEST_F(ShapeItems, FrameWithoutAreaLeavesTheLayoutAlone)
{
    // A store without steps has no frame.
    PicKitUtilTesting::Storage empty;
    {
        ItemGroup<ArrowItem> arrow(scene, *empty.undo, ArrowShape(1, 1));
        const QLineF before = arrow.item->line();
        arrow.item->Resize(20);
        EXPECT_EQ(arrow.item->line(), before);
        EXPECT_DOUBLE_EQ(dynamic_cast<PhotoCore::ArrowInfo&>(arrow.GetSettings()).Settings().length, 0.5);
        EXPECT_TRUE(std::isfinite(arrow.item->boundingRect().width()));
        EXPECT_TRUE(std::isfinite(arrow.item->line().length()));
    }
}

TEST_F(ShapeItems, ThinLineIsPickedOnABandTwiceTheGripWide)
{
    auto line = Group<LineItem>(LineShape<PhotoCore::LineInfo>(1, 0.0));
    EXPECT_DOUBLE_EQ(line->item->GetGripField(), 5.0);
    EXPECT_GE(line->item->shape().boundingRect().height(), 10.0);
    line->item->SetScale(2);
    EXPECT_DOUBLE_EQ(line->item->GetGripField(), 10.0);
    EXPECT_GE(line->item->shape().boundingRect().height(), 20.0);
    EXPECT_TRUE(line->item->shape().contains(QPointF(100, 9)));
}
}
