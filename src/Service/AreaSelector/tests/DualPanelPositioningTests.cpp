// The two panels in an L around the area, and the tool bar beside them.

#include "FakeCanvas.h"
#include "FakeScreenLayout.h"

#include "AreaSelector/DualPanelWithToolBarPositioningStrategy.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <glog/logging.h>
#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Screens = std::vector<IScreenLayout::Screen>;

// A 1280 x 800 primary screen with a 40-row dock at the bottom and a 1024 x 768 screen right of it.
Screens DockAndSecondScreen()
{
    return {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 760)}, {QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768)}};
}

// Layout and canvas are built from the same screens, but the canvas gets the full geometries
// alone: the rows taken by the dock are known to the layout only.
class Panels
{
public:
    explicit Panels(const Screens& screens)
        : layout(std::make_shared<FakeScreenLayout>(screens))
    {
        std::vector<QRect> rects;
        for (const auto& screen : screens)
            rects.push_back(screen.geometry);
        canvas = std::make_shared<FakeCanvas>(rects);
        // The expected positions below rest on these sizes: the horizontal panel is 400 x 60, the
        // vertical one 60 x 300, the tool bar 40 x 200.
        horizontal = Add(400, 60);
        vertical = Add(60, 300);
        toolBar = Add(40, 200);
    }

    QGraphicsWidget* Add(int w, int h)
    {
        auto* item = new QGraphicsWidget;
        item->resize(w, h);
        scene.addItem(item);
        return item;
    }

    IPositioningStrategy::Context For(const QRect& area) const { return {Area(area), canvas}; }

    std::shared_ptr<FakeScreenLayout> layout;
    std::shared_ptr<FakeCanvas> canvas;
    QGraphicsScene scene;
    // The scene owns the three widgets. A test may still delete one itself, because a deleted item
    // takes itself out of its scene.
    QGraphicsWidget* horizontal;
    QGraphicsWidget* vertical;
    QGraphicsWidget* toolBar;
};

struct LCase
{
    const char* name;
    Screens screens;
    QRect area;
    // Both positions are the expected top-left corners in scene coordinates.
    QPointF horizontal;
    QPointF vertical;
};

class DualPanelPlaceTest : public testing::TestWithParam<LCase>
{
};

TEST_P(DualPanelPlaceTest, PlacesA400x60AndA60x300Panel)
{
    const LCase& c = GetParam();
    Panels panels(c.screens);
    DualPanelPositioningStrategy strategy(panels.layout);
    strategy.SetPanel(panels.horizontal, DualPanelPositioningStrategy::Horizontal);
    strategy.SetPanel(panels.vertical, DualPanelPositioningStrategy::Vertical);
    strategy.UpdatePositions(panels.For(c.area));
    EXPECT_EQ(panels.horizontal->pos(), c.horizontal);
    EXPECT_EQ(panels.vertical->pos(), c.vertical);
}

// The outer rectangle is the area grown by the 4-pixel frame. For "BottomRightCorner" it ends at
// (704, 504), so the horizontal panel starts at x 704 - 400 = 304 and the vertical one at y 504 -
// 300 = 204. For "BottomLeftCorner" the right edge 2304 is the screen's own, so the vertical panel
// goes left: 1896 - 60 = 1836. For "FullScreenInside" the available bottom 760 counts: 760 - 60 =
// 700, and the vertical panel ends there at 700 - 300 = 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, DualPanelPlaceTest,
    testing::Values(
        // Room everywhere: they meet at the outer rectangle's bottom-right corner.
        LCase{"BottomRightCorner", DockAndSecondScreen(), QRect(300, 200, 400, 300), {304, 504}, {704, 204}},
        // The frame's bottom touches the dock: the next corner that fits, never over the dock.
        LCase{"AboveTheDock", DockAndSecondScreen(), QRect(300, 400, 400, 356), {304, 336}, {704, 396}},
        LCase{"BottomLeftCorner", DockAndSecondScreen(), QRect(1900, 200, 400, 300), {1896, 504}, {1836, 204}},
        // A full screen: inside, with a free 60 x 60 corner.
        LCase{"FullScreenInside", DockAndSecondScreen(), QRect(0, 0, 1280, 800), {820, 700}, {1220, 400}},
        LCase{"RightScreenFirstInside", DockAndSecondScreen(), QRect(0, 0, 2304, 800), {1844, 708}, {2244, 408}},
        // Across both screens, no corner and no inside place: the free room of the screen with
        // the larger share of the area.
        LCase{"AcrossScreensFallback", DockAndSecondScreen(), QRect(1000, 100, 600, 500), {1280, 36}, {1604, 304}},
        // A narrow screen: above the area from the screen's left, the vertical panel on the
        // only side with room.
        LCase{"FallbackOnTheFreeSide", {{QRect(0, 0, 500, 800), QRect(0, 0, 500, 700)}}, QRect(30, 300, 100, 400),
              {0, 236}, {134, 296}}),
    [](const auto& info) { return std::string(info.param.name); });

class CountingSink : public google::LogSink
{
public:
    void send(google::LogSeverity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        // glog passes the text with a length and no promise of a closing zero, so the string is
        // built from both. The count depends on this exact wording of the log line.
        if (std::string(message, length).find("Positioning failed!") != std::string::npos)
            ++failures;
    }
    int failures = 0;
};

TEST(DualPanelStrategyTest, NothingFitsDefaultPlacesAndLogsAtMostTenTimes)
{
    // Neither panel can fit: 400 is wider than the 300 of the screen, and 300 is taller than its
    // 200.
    Panels panels({{QRect(0, 0, 300, 200), QRect(0, 0, 300, 200)}});
    DualPanelWithToolBarPositioningStrategy strategy(panels.layout);
    strategy.SetPanel(panels.horizontal, DualPanelPositioningStrategy::Horizontal);
    strategy.SetPanel(panels.vertical, DualPanelPositioningStrategy::Vertical);
    strategy.SetToolBar(panels.toolBar);
    CountingSink sink;
    google::AddLogSink(&sink);
    // Twelve rounds are two more than the limit of ten, so the limit shows in the count.
    for (int i = 0; i < 12; ++i)
        strategy.UpdatePositions(panels.For(QRect(0, 0, 300, 200)));
    // The sink lives on the stack, so it has to be unregistered before the test returns.
    google::RemoveLogSink(&sink);
    EXPECT_EQ(sink.failures, 20) << "ten for the panels, ten for the tool bar";
    // The default places keep the panels clear of each other: the horizontal one starts after the
    // vertical one's width of 60, the vertical one below the horizontal one's height of 60.
    EXPECT_EQ(panels.horizontal->pos(), QPointF(60, 0));
    EXPECT_EQ(panels.vertical->pos(), QPointF(0, 60));
    // QRect's right and bottom are the last pixels inside, 299 and 199 here, hence 299 - 40 = 259
    // and 199 - 200 = -1.
    EXPECT_EQ(panels.toolBar->pos(), QPointF(259, -1)) << "bottom-right at the primary screen's available corner";
}

TEST(DualPanelStrategyTest, FollowsPanelSizesAndStopsWithoutBothPanels)
{
    Panels panels(DockAndSecondScreen());
    DualPanelPositioningStrategy strategy(panels.layout);
    strategy.SetPanel(panels.horizontal, DualPanelPositioningStrategy::Horizontal);
    strategy.SetPanel(nullptr, DualPanelPositioningStrategy::Vertical);
    // An update with one panel missing is dropped completely. It is not kept for later either, as
    // the resize further down shows.
    strategy.UpdatePositions(panels.For(QRect(300, 200, 400, 300)));
    EXPECT_EQ(panels.horizontal->pos(), QPointF(0, 0)) << "one panel only";
    strategy.SetPanel(panels.vertical, DualPanelPositioningStrategy::Vertical);
    panels.horizontal->resize(300, 60);
    EXPECT_EQ(panels.horizontal->pos(), QPointF(0, 0)) << "no accepted context yet";
    strategy.UpdatePositions(panels.For(QRect(300, 200, 400, 300)));
    // The right end stays at the corner x 704: 704 - 300 = 404, and after the next resize 704 -
    // 200 = 504, this time without another update.
    EXPECT_EQ(panels.horizontal->pos(), QPointF(404, 504));
    panels.horizontal->resize(200, 60);
    EXPECT_EQ(panels.horizontal->pos(), QPointF(504, 504)) << "follows its own size";
    delete panels.vertical;
    // The area differs on purpose: had placement run, the horizontal panel would now be at (304,
    // 404).
    strategy.UpdatePositions(panels.For(QRect(100, 100, 400, 300)));
    EXPECT_EQ(panels.horizontal->pos(), QPointF(504, 504)) << "a deleted panel stops placement";
}

struct ToolBarCase
{
    const char* name;
    QRect area;
    QPointF toolBar;
};

class ToolBarPlaceTest : public testing::TestWithParam<ToolBarCase>
{
};

TEST_P(ToolBarPlaceTest, PlacesA40x200ToolBar)
{
    const ToolBarCase& c = GetParam();
    Panels panels(DockAndSecondScreen());
    DualPanelWithToolBarPositioningStrategy strategy(panels.layout);
    strategy.SetPanel(panels.horizontal, DualPanelPositioningStrategy::Horizontal);
    strategy.SetPanel(panels.vertical, DualPanelPositioningStrategy::Vertical);
    strategy.SetToolBar(panels.toolBar);
    strategy.UpdatePositions(panels.For(c.area));
    EXPECT_EQ(panels.toolBar->pos(), c.toolBar);
    // Built from width and height, since QRect's right and bottom would be one short.
    const QRectF outer(c.area.left() - 4, c.area.top() - 4, c.area.width() + 8, c.area.height() + 8);
    const QRectF bar(panels.toolBar->pos(), panels.toolBar->size());
    EXPECT_FALSE(bar.intersects(outer));
    // Grown by the gap of 8, the horizontal panel may touch the bar but not overlap it. QRectF
    // does not count a shared edge as an intersection, so a gap of exactly 8 passes.
    EXPECT_FALSE(bar.intersects(panels.horizontal->geometry().adjusted(-8, -8, 8, 8)));
}

// First case: the vertical panel spans x 704 to 764 and y 204 to 504, so the bar is at 764 + 8 =
// 772 and 354 - 100 = 254. Second case: that panel ends at x 1275, which leaves 5 pixels to the
// screen edge at 1280, too few for 8 + 40. The bar goes below the horizontal panel, at 564 + 8 =
// 572, centred on it at 815 + 200 - 20 = 995.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBarPlaceTest,
    testing::Values(
        // 8 beside the vertical panel, centred on it.
        ToolBarCase{"BesideTheVerticalPanel", QRect(300, 200, 400, 300), {772, 254}},
        // The vertical panel at the screen's right edge: below the horizontal panel, over the
        // dock rather than over the area.
        ToolBarCase{"BelowTheHorizontalPanel", QRect(600, 200, 611, 300), {995, 572}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolBarStrategyTest, ClearingTheToolBarDisconnectsItAndPanelsGoOn)
{
    Panels panels(DockAndSecondScreen());
    DualPanelWithToolBarPositioningStrategy strategy(panels.layout);
    strategy.SetPanel(panels.horizontal, DualPanelPositioningStrategy::Horizontal);
    strategy.SetPanel(panels.vertical, DualPanelPositioningStrategy::Vertical);
    strategy.SetToolBar(panels.toolBar);
    strategy.UpdatePositions(panels.For(QRect(300, 200, 400, 300)));
    panels.toolBar->resize(40, 100);
    // Still centred on the vertical panel: 354 - 50 = 304.
    EXPECT_EQ(panels.toolBar->pos(), QPointF(772, 304)) << "follows its own size";
    strategy.SetToolBar(nullptr);
    // After clearing, neither this resize nor the next update may move the bar, while the panels
    // are still placed for the new area.
    panels.toolBar->resize(40, 200);
    strategy.UpdatePositions(panels.For(QRect(100, 100, 400, 300)));
    EXPECT_EQ(panels.toolBar->pos(), QPointF(772, 304));
    EXPECT_EQ(panels.horizontal->pos(), QPointF(104, 404));
}
}
