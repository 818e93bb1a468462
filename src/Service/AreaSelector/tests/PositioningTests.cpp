// The anchor and composite positioning strategies: where items go and how they follow.

#include "FakeCanvas.h"
#include "FakeScreenLayout.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/CompositePositioningStrategy.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Anchor = AnchorPositioningStrategy;

// A 1280 x 800 primary screen with a 40-row dock at the bottom, and a second screen to its
// right whose top lies lower.
std::vector<IScreenLayout::Screen> TwoScreens()
{
    // Each pair holds the whole screen, then the part left free: the dock shortens the primary's
    // rows 0..799 to 0..759, while the second screen, rows 100..867, is free throughout.
    return {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 760)},
            {QRect(1280, 100, 1024, 768), QRect(1280, 100, 1024, 768)}};
}

struct PlaceCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<IScreenLayout::Screen> screens;
    QRect area;
    // A plain int because the table joins the k constants with the integer |; the test turns it
    // back into Positioning flags.
    int flags;
    QPoint expected;
};

class AnchorPlaceTest : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(AnchorPlaceTest, PlacesA100x30Item)
{
    const PlaceCase& c = GetParam();
    std::vector<QRect> rects;
    for (const auto& screen : c.screens)
        rects.push_back(screen.geometry);
    // The canvas gets only the full geometries, so the strategy can learn of the dock from the
    // layout alone.
    Anchor strategy(std::make_shared<FakeScreenLayout>(c.screens));
    const IPositioningStrategy::Context context{Area(c.area), std::make_shared<FakeCanvas>(rects)};
    EXPECT_EQ(strategy.FindPlaceForRect(QRect(0, 0, 100, 30), Anchor::Positioning(QFlag(c.flags)), context), c.expected);
}

constexpr int kTop = Anchor::Top;
constexpr int kRight = Anchor::Right;
constexpr int kLeft = Anchor::Left;
constexpr int kBottom = Anchor::Bottom;
constexpr int kStick = Anchor::StickToScreenEdge;

// A QRect ends at left + width - 1, and the expected points rest on that. The area at 200, 200 of
// 400 x 300 ends at column 599 and row 499, so a right-aligned item ends at 602 and starts at 602
// - 99 = 503. Its top is 196 - 29 = 167 above the area and 499 + 3 = 502 below it. Near the dock
// its last row is held at 757, two above the last free row 759, which gives 757 - 29 = 728.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorPlaceTest,
    testing::Values(
        // Room everywhere: the item's bottom four rows above the area, three columns outside.
        PlaceCase{"AboveRightAligned", TwoScreens(), QRect(200, 200, 400, 300), kTop | kRight, {503, 167}},
        PlaceCase{"AboveLeftAligned", TwoScreens(), QRect(200, 200, 400, 300), kTop | kLeft, {197, 167}},
        PlaceCase{"LeftIsTheDefault", TwoScreens(), QRect(200, 200, 400, 300), kTop, {197, 167}},
        PlaceCase{"Below", TwoScreens(), QRect(200, 200, 400, 300), kBottom | kLeft, {197, 502}},
        // At a screen's top edge (no menu bar on the second screen).
        PlaceCase{"TopEdgeIntoTheArea", TwoScreens(), QRect(1400, 100, 300, 200), kTop, {1397, 100}},
        PlaceCase{"TopEdgeStuckToScreen", TwoScreens(), QRect(1400, 100, 300, 200), kTop | kStick, {1397, 101}},
        // At the primary screen's top: below the menu-bar strip.
        PlaceCase{"MenuBarStuck", TwoScreens(), QRect(200, 0, 400, 300), kTop | kRight | kStick, {503, 23}},
        PlaceCase{"MenuBarIntoTheArea", TwoScreens(), QRect(200, 0, 400, 300), kTop | kRight, {503, 22}},
        PlaceCase{"MenuBarAreaLower", TwoScreens(), QRect(200, 40, 400, 300), kTop | kRight, {503, 40}},
        PlaceCase{"MenuBarAreaLowerStuck", TwoScreens(), QRect(200, 40, 400, 300), kTop | kRight | kStick, {503, 23}},
        // Across two screens the one whose top lies lower wins: here the left one...
        PlaceCase{"LowerLeftScreenWins",
                  {{QRect(0, 50, 1280, 800), QRect(0, 50, 1280, 800)}, {QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768)}},
                  QRect(1200, 60, 200, 100), kTop | kStick, {1197, 73}},
        // ...and with equal tops the one under the item's right end (stuck: wholly on it).
        PlaceCase{"EqualTopsRightEndWins",
                  {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}, {QRect(1280, 0, 1024, 900), QRect(1280, 0, 1024, 900)}},
                  QRect(1200, 300, 200, 480), kBottom | kStick, {1280, 782}},
        PlaceCase{"EqualTopsRightEndWinsNotStuck",
                  {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}, {QRect(1280, 0, 1024, 900), QRect(1280, 0, 1024, 900)}},
                  QRect(1200, 300, 200, 480), kBottom, {1277, 782}},
        // Too wide for the gap: at most two columns out on the right, three on the left.
        PlaceCase{"ShiftedLeftAtRightEdge", {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}}, QRect(1250, 300, 20, 20),
                  kTop, {1182, 267}},
        PlaceCase{"ThreeColumnsOutOnTheLeft", {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}}, QRect(0, 300, 20, 20),
                  kTop, {-3, 267}},
        // Stuck to the screen edges, as the size box over an area dragged to an edge: whole on the screen.
        PlaceCase{"StuckWholeAtTheRightEdge", {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}},
                  QRect(880, 300, 400, 200), kTop | kRight | kStick, {1180, 267}},
        PlaceCase{"StuckWholeOneColumnFromTheRightEdge", {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}},
                  QRect(879, 300, 400, 200), kTop | kRight | kStick, {1180, 267}},
        PlaceCase{"StuckWholeAtTheRightEdgeOfTheRightScreen", TwoScreens(), QRect(1904, 300, 400, 200),
                  kTop | kRight | kStick, {2204, 267}},
        PlaceCase{"StuckWholeAtTheLeftEdge", {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}}, QRect(0, 300, 20, 20),
                  kTop | kStick, {0, 267}},
        PlaceCase{"StuckTooWideForTheGap", {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}}, QRect(1250, 300, 20, 20),
                  kTop | kStick, {1180, 267}},
        // Below, near the dock: kept above it, with or without the stick flag.
        PlaceCase{"BelowAboveTheDockStuck", TwoScreens(), QRect(200, 700, 200, 50), kBottom | kStick, {197, 728}},
        PlaceCase{"BelowAboveTheDockNotStuck", TwoScreens(), QRect(200, 700, 200, 50), kBottom, {197, 728}},
        PlaceCase{"BelowScreenBottomNotStuck", TwoScreens(), QRect(1400, 700, 200, 160), kBottom, {1397, 836}},
        PlaceCase{"NullArea", TwoScreens(), QRect(), kTop, {0, 0}},
        PlaceCase{"NoScreenUnclamped", TwoScreens(), QRect(5000, 5000, 10, 10), kTop, {4997, 4967}}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel item that is a strategy of its own; it notes when it was asked and its z value then.
class NestedItem : public QGraphicsWidget, public IPositioningStrategy
{
public:
    explicit NestedItem(std::vector<std::string>* log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
        resize(100, 30);
    }
    void UpdatePositions(const Context&) override
    {
        m_log->push_back(m_name);
        // Still 0 here but changed after the update shows that layering comes after the nested
        // call. The field also starts at 0, so the log entry is needed to show that the call took
        // place.
        zAtUpdate = zValue();
    }
    double zAtUpdate = 0;

private:
    // Borrowed from the test body, whose local log is gone before the scene deletes this item, so
    // destruction must not write to it.
    std::vector<std::string>* m_log;
    std::string m_name;
};

class AnchorStrategyTest : public testing::Test
{
protected:
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>(std::vector<QRect>{QRect(0, 0, 1280, 800)});
    Anchor strategy{std::make_shared<FakeScreenLayout>(
        std::vector<IScreenLayout::Screen>{{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}})};
    // Destroyed before the strategy, being declared after it, and its items go with it; the
    // strategy has to stand registered items vanishing.
    QGraphicsScene scene;
    // Far from the screen's edges, so nothing is clamped. The context is built anew for each call
    // and none is kept here, which leaves the canvas member as the fixture's only hold on the
    // canvas.
    IPositioningStrategy::Context Middle() const { return {Area(QRect(200, 200, 400, 300)), canvas}; }

    // The scene owns the item once it is added. The first resize precedes registration, so the
    // strategy does not see it.
    QGraphicsWidget* AddItem()
    {
        auto* item = new QGraphicsWidget;
        item->resize(100, 30);
        scene.addItem(item);
        return item;
    }
};

TEST_F(AnchorStrategyTest, RegisteringDoesNotMoveAndUpdatingDoes)
{
    QGraphicsWidget* item = AddItem();
    // Only stores the item and its flags; without a context there is no area to place it against.
    strategy.ApplyPosition(item, Anchor::Top | Anchor::Right);
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    strategy.UpdatePositions(Middle());
    EXPECT_EQ(item->pos(), QPointF(503, 167));
}

TEST_F(AnchorStrategyTest, ItemsFollowTheirSizeOnlyWithALiveContext)
{
    QGraphicsWidget* item = AddItem();
    strategy.ApplyPosition(item, Anchor::Top | Anchor::Right);
    item->resize(200, 30);
    EXPECT_EQ(item->pos(), QPointF(0, 0)) << "no context yet";
    strategy.UpdatePositions(Middle());
    // The right end stays at column 602 and the bottom at row 196 whatever the size: 602 - 199 =
    // 403 for a width of 200, then 602 - 149 = 453 and 196 - 49 = 147 for 150 x 50.
    EXPECT_EQ(item->pos(), QPointF(403, 167));
    item->resize(150, 50);
    EXPECT_EQ(item->pos(), QPointF(453, 147));
    // The strategy must not own the canvas, or it would outlive this reset. If the item were still
    // followed, the next resize would put it at 503, 167.
    canvas.reset();
    item->resize(100, 30);
    EXPECT_EQ(item->pos(), QPointF(453, 147)) << "the canvas is gone";
}

TEST_F(AnchorStrategyTest, FlagsZeroAndADeadGuardForgetTheItem)
{
    QGraphicsWidget* forgotten = AddItem();
    QGraphicsWidget* guarded = AddItem();
    // Bounds the registration's life, not the item's: deleting it ends the entry while the item
    // lives on.
    auto* guard = new QObject;
    strategy.ApplyPosition(forgotten, Anchor::Top);
    strategy.ApplyPosition(guarded, guard, Anchor::Top);
    strategy.ApplyPosition(forgotten, Anchor::Positioning());
    delete guard;
    strategy.UpdatePositions(Middle());
    EXPECT_EQ(forgotten->pos(), QPointF(0, 0));
    EXPECT_EQ(guarded->pos(), QPointF(0, 0));
    // Tells something only after the update above has given the strategy a live context; before
    // that the item would stay put anyway.
    forgotten->resize(50, 50);
    EXPECT_EQ(forgotten->pos(), QPointF(0, 0)) << "its connections went with it";
    strategy.ApplyPosition(nullptr, Anchor::Top);  // nothing happens
}

TEST_F(AnchorStrategyTest, ReRegisteringReplacesFlagsAndMovesToTheEnd)
{
    std::vector<std::string> log;
    auto* first = new NestedItem(&log, "first");
    auto* second = new NestedItem(&log, "second");
    scene.addItem(first);
    scene.addItem(second);
    strategy.ApplyPosition(first, Anchor::Top | Anchor::Nested);
    strategy.ApplyPosition(second, Anchor::Top | Anchor::Nested);
    // A second call for a known item replaces its entry and appends it: the log below has two
    // names, not three, with the first item now last, and its x is the right-aligned 503 instead
    // of 197.
    strategy.ApplyPosition(first, Anchor::Top | Anchor::Right | Anchor::Nested);
    strategy.UpdatePositions(Middle());
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(first->pos(), QPointF(503, 167));
}

TEST_F(AnchorStrategyTest, NestedRunsBeforeLayeringAndOnlyWhenAsked)
{
    std::vector<std::string> log;
    auto* nested = new NestedItem(&log, "nested");
    auto* notAsked = new NestedItem(&log, "notAsked");
    scene.addItem(nested);
    scene.addItem(notAsked);
    strategy.ApplyPosition(nested, Anchor::BringToFront | Anchor::Nested);
    // Is a strategy too, but without the Nested flag its update must not run.
    strategy.ApplyPosition(notAsked, Anchor::BringToFront);
    strategy.UpdatePositions(Middle());
    EXPECT_EQ(log, std::vector<std::string>{"nested"});
    EXPECT_EQ(nested->zAtUpdate, 0.0);
    EXPECT_EQ(nested->zValue(), std::numeric_limits<double>::max());
    EXPECT_EQ(nested->pos(), QPointF(0, 0)) << "layer flags alone place nothing";
}

TEST_F(AnchorStrategyTest, LayeringWithAndWithoutParents)
{
    QGraphicsWidget* parent = AddItem();
    auto* child = new QGraphicsWidget(parent);
    QGraphicsWidget* lone = AddItem();
    auto* loneChild = new QGraphicsWidget(lone);
    strategy.ApplyPosition(child, Anchor::BringToFront | Anchor::IncludeParents);
    // No IncludeParents here, so the parent keeps its z value of 0, unlike the parent of the item
    // above.
    strategy.ApplyPosition(loneChild, Anchor::SendToBack | Anchor::BringToFront);
    strategy.UpdatePositions(Middle());
    EXPECT_EQ(child->zValue(), std::numeric_limits<double>::max());
    EXPECT_EQ(parent->zValue(), std::numeric_limits<double>::max());
    EXPECT_EQ(loneChild->zValue(), std::numeric_limits<double>::max()) << "both flags: front wins";
    EXPECT_EQ(lone->zValue(), 0.0);
    // Replaces the flags set before, so BringToFront no longer outweighs SendToBack, and the
    // parent is now reached as well. lowest() is the most negative double; min() would be the
    // smallest positive one.
    strategy.ApplyPosition(loneChild, Anchor::SendToBack | Anchor::IncludeParents);
    strategy.UpdatePositions(Middle());
    EXPECT_EQ(lone->zValue(), std::numeric_limits<double>::lowest());
}

struct CountingStrategy : IPositioningStrategy
{
    explicit CountingStrategy(std::vector<int>* log, int id)
        : log(log)
        , id(id)
    {
    }
    void UpdatePositions(const Context&) override { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

TEST(CompositePositioningStrategyTest, RunsInOrderSkipsNullAndRemovesEveryCopy)
{
    std::vector<int> log;
    auto one = std::make_shared<CountingStrategy>(&log, 1);
    auto two = std::make_shared<CountingStrategy>(&log, 2);
    // The null entry is stored, not filtered out: it is skipped when updating but still counts in
    // GetStrategies().
    CompositePositioningStrategy composite({one, nullptr});
    composite.AddStrategies({two, one});
    composite.UpdatePositions({});
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    // Takes out both entries of one. The other strategy has the same id but is a different object
    // that was never added, so it changes nothing. The null entry and two remain, hence the size
    // of 2.
    composite.RemoveStrategies({one, std::make_shared<CountingStrategy>(&log, 1)});
    EXPECT_EQ(composite.GetStrategies().size(), 2u);
    log.clear();
    composite.UpdatePositions({});
    EXPECT_EQ(log, std::vector<int>{2});
}
}
