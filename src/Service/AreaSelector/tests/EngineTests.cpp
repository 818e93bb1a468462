// The selecting engine on a canvas without windows: drawing, picking, correcting, keys,
// requests, following a picked window and screen changes.

#include "FakeCanvas.h"
#include "FakePicking.h"

#include "AreaSelector/AreaGraphicsEffects.h"
#include "AreaSelector/AreaGraphicsItem.h"
#include "AreaSelector/DesktopAreaSelector.h"
#include "AreaSelector/MagnifierSight.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Mode = DesktopAreaSelectorMode;

// Both corners are inside the rectangle, so Corners(100, 85, 115, 100) is 16 x 16 and not 15 x 15.
QRect Corners(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Events go straight to the engine's scene, and the canvas and the picking are fakes, so no window
// is shown. Signals are collected by name in log, whose order the tests compare. Most tests call
// StartNew first, which begins a selection and empties the log.
class EngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One window covers x 200 to 499 and y 200 to 399. Elsewhere the fake picking offers the
        // whole 1280 x 800 screen under the title "screen", and several tests choose their points
        // by this.
        picking->windows = {{1, QRect(200, 200, 300, 200), QStringLiteral("Term - [shell]")}};
        // The engine does not keep the strategy alive. The fixture's own pointer does, and the
        // last test drops it to show the difference.
        engine->SetPickingStrategy(picking);
        QObject::connect(engine.get(), &AbstractAreaSelector::SelectedAreaChanged, [this](const Area& a) {
            log << QStringLiteral("selected");
            selected.push_back(a);
        });
        QObject::connect(engine.get(), &AbstractAreaSelector::SelectingFinished, [this] { log << QStringLiteral("finished"); });
        QObject::connect(engine.get(), &AbstractAreaSelector::SelectingCanceled, [this] { log << QStringLiteral("canceled"); });
        engine->SetEnabled(true);
    }

    // Moves carry no button, as real move events do not name one. The event starts unaccepted and
    // is sent synchronously, so the engine has reacted when this returns.
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
        event.setAccepted(false);
        QCoreApplication::sendEvent(engine->GetScene(), &event);
    }

    // The pointer is first moved to the start without a press, so that something is already
    // highlighted there. Two moves follow the press, one halfway and one at the end.
    void Drag(const QPoint& from, const QPoint& to)
    {
        Mouse(QEvent::GraphicsSceneMouseMove, from);
        Mouse(QEvent::GraphicsSceneMousePress, from);
        Mouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2);
        Mouse(QEvent::GraphicsSceneMouseMove, to);
        Mouse(QEvent::GraphicsSceneMouseRelease, to);
    }

    // The move comes first because hovering sets the temporary area that a click then takes.
    void Click(const QPoint& at)
    {
        Mouse(QEvent::GraphicsSceneMouseMove, at);
        Mouse(QEvent::GraphicsSceneMousePress, at);
        Mouse(QEvent::GraphicsSceneMouseRelease, at);
    }

    // The event starts out accepted, so false means that it was explicitly ignored on the way.
    bool Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(engine->GetScene(), &event);
        return event.isAccepted();
    }

    // The cursor is parked at a known place outside window 1, and the log is emptied last so that
    // signals from starting do not mix with those under test. The vector selected is not emptied.
    void StartNew(const QPoint& cursor = QPoint(50, 50))
    {
        QCursor::setPos(cursor);
        engine->SelectNewArea();
        log.clear();
    }

    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>();
    // Built from canvas, so it must stay below it in the declaration order.
    std::shared_ptr<DesktopAreaSelector> engine = std::make_shared<DesktopAreaSelector>(canvas);
    std::shared_ptr<FakePicking> picking = std::make_shared<FakePicking>();
    QStringList log;
    std::vector<Area> selected;
};

TEST_F(EngineTest, EnablingStartsInPointingOrSelected)
{
    EXPECT_EQ(engine->GetMode(), Mode::Pointing);
    // While pointing, the canvas has to take the mouse itself. Once an area is selected, clicks
    // pass through to what lies below.
    EXPECT_FALSE(canvas->passThrough);
    EXPECT_TRUE(engine->IsEnabled());
    // The area survives disabling, so enabling again leads to Selected instead of Pointing.
    engine->RequestArea(QRect(10, 10, 100, 100), {});
    engine->SetEnabled(false);
    EXPECT_EQ(engine->GetMode(), Mode::Disabled);
    EXPECT_FALSE(engine->IsEnabled());
    engine->SetEnabled(true);
    EXPECT_EQ(engine->GetMode(), Mode::Selected);
    EXPECT_TRUE(canvas->passThrough);
    EXPECT_THROW(DesktopAreaSelector(nullptr), std::logic_error);
}

TEST_F(EngineTest, DraggingFollowsTheDragRule)
{
    struct Case
    {
        QPoint from, to;
        QRect expected;
    };
    // The first drag is 5 wide and 0 high and is raised to 16 x 16 from the press point: right to
    // 115 and, with no vertical movement, up to 85. The second is large enough and just has its
    // left and right swapped, with both end points included.
    const Case cases[] = {
        {{100, 100}, {105, 100}, Corners(100, 85, 115, 100)},
        {{100, 100}, {40, 300}, Corners(40, 100, 100, 300)},
    };
    for (const Case& c : cases)
    {
        StartNew();
        Drag(c.from, c.to);
        EXPECT_EQ(engine->GetSelectedArea(), Area(c.expected));
        EXPECT_EQ(engine->GetMode(), Mode::Selected);
        EXPECT_EQ(log, QStringList({"selected", "finished"}));
        // A drawn area has no title, unlike one taken from a picked window.
        EXPECT_TRUE(engine->GetSelectedArea().title.isNull());
    }
}

TEST_F(EngineTest, DraggingIsOffWhenSelectingIsDisabled)
{
    // With drawing switched off the same press, moves and release act as a click and take the
    // picked area.
    engine->SetSelectingEnabled(false);
    StartNew();
    Drag(QPoint(600, 100), QPoint(700, 150)); // over no window: the screen is taken
    EXPECT_EQ(engine->GetSelectedArea(), Area(QRect(0, 0, 1280, 800), QStringLiteral("screen")));
}

TEST_F(EngineTest, HoverHighlightsAndAClickTakesThePickedWindowThenFollowsIt)
{
    StartNew();
    Mouse(QEvent::GraphicsSceneMouseMove, QPoint(300, 300));
    EXPECT_EQ(engine->GetTemporaryArea(), Area(QRect(200, 200, 300, 200), QStringLiteral("Term - [shell]")));
    EXPECT_TRUE(engine->GetFrameItem()->isVisible());
    // The effect differs by phase: the fill while pointing, the shadow once selected. The cast
    // gives null for a missing effect as well as for one of the other type.
    EXPECT_NE(dynamic_cast<GraphicsEffectFillWholeScreen*>(engine->GetFrameItem()->GetAreaEffect()), nullptr);
    Click(QPoint(300, 300));
    EXPECT_EQ(log, QStringList({"selected", "finished"}));
    EXPECT_EQ(engine->GetSelectedArea().title, QStringLiteral("Term - [shell]"));
    EXPECT_NE(dynamic_cast<GraphicsEffectShadowAroundArea*>(engine->GetFrameItem()->GetAreaEffect()), nullptr);

    // The window moves: the selection follows within a few ticks.
    picking->Find(1)->rect = QRect(250, 220, 300, 200);
    // The engine looks at the window again by itself from time to time, so the event loop has to
    // run until it notices the move.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->GetSelectedArea().rect == QRect(250, 220, 300, 200); }, 5000));
    EXPECT_EQ(engine->GetSelectedArea().title, QStringLiteral("Term - [shell]"));
    // It is closed: following stops and the title is cleared, the rectangle stays.
    picking->Close(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->GetSelectedArea().title.isNull(); }, 5000));
    EXPECT_EQ(engine->GetSelectedArea().rect, QRect(250, 220, 300, 200));
    // A window with the old number appears again. Following has ended for good, so the selection
    // must not jump to it.
    picking->windows = {{1, QRect(0, 0, 10, 10), QStringLiteral("again")}};
    QTest::qWait(100);
    EXPECT_EQ(engine->GetSelectedArea().rect, QRect(250, 220, 300, 200));
}

TEST_F(EngineTest, ClickOverNothingStaysPointing)
{
    // Without a screen rectangle the fake picking finds nothing outside window 1, and the click
    // has no area to take.
    picking->screen = QRect();
    StartNew();
    Click(QPoint(900, 700));
    EXPECT_EQ(engine->GetMode(), Mode::Pointing);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(engine->GetFrameItem()->isVisible());
}

// A press that the application reports as the second of a double click (one soon after an
// earlier click at the same place) is a press all the same: the click takes the picked window.
TEST_F(EngineTest, APressReportedAsADoubleClickIsAPress)
{
    StartNew();
    // Hovering sets the area to be taken. No ordinary press follows, so the double click event has
    // to stand in for it: a release without a press selects nothing, as the next test shows.
    Mouse(QEvent::GraphicsSceneMouseMove, QPoint(700, 500));
    ASSERT_FALSE(engine->GetTemporaryArea().rect.isNull());
    Mouse(QEvent::GraphicsSceneMouseDoubleClick, QPoint(700, 500));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPoint(700, 500));
    EXPECT_EQ(engine->GetSelectedArea(), Area(QRect(0, 0, 1280, 800), QStringLiteral("screen")));
    EXPECT_EQ(log, QStringList({"selected", "finished"}));
}

// A drag pressed before the selector showed reaches it as moves and a release only: that is no
// click on what lies under the pointer (the whole screen over an empty desktop) and selects
// nothing; the next drag selects its rectangle.
TEST_F(EngineTest, AReleaseWithoutItsPressSelectsNothing)
{
    StartNew();
    Mouse(QEvent::GraphicsSceneMouseMove, QPoint(700, 500));
    // Makes sure that there is something a click would take, or the empty log below would prove
    // nothing.
    ASSERT_EQ(engine->GetTemporaryArea(), Area(QRect(0, 0, 1280, 800), QStringLiteral("screen")));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPoint(700, 500));
    EXPECT_EQ(engine->GetMode(), Mode::Pointing);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    Drag(QPoint(600, 100), QPoint(900, 300));
    EXPECT_EQ(engine->GetSelectedArea(), Area(Corners(600, 100, 900, 300)));
    EXPECT_EQ(log, QStringList({"selected", "finished"}));
}

TEST_F(EngineTest, CorrectingWithTheMarkersAndTheHandle)
{
    engine->RequestArea(QRect(100, 100, 200, 100), {});
    log.clear();
    // Bottom-right marker at (302, 202): the corner goes where the pointer goes.
    Mouse(QEvent::GraphicsSceneMousePress, QPoint(302, 202));
    // RequestArea left the engine in Selected, and pressing a marker moves it to Correcting.
    // Clicks still pass through the canvas, unlike in Pointing.
    EXPECT_EQ(engine->GetMode(), Mode::Correcting);
    EXPECT_TRUE(canvas->passThrough);
    Mouse(QEvent::GraphicsSceneMouseMove, QPoint(352, 232));
    Mouse(QEvent::GraphicsSceneMouseRelease, QPoint(352, 232));
    // The corner lands on the pointer itself. Adding the distance moved to the old right edge
    // would have given 299 + 50 = 349 instead of 352.
    EXPECT_EQ(engine->GetSelectedArea().rect, Corners(100, 100, 352, 232));
    // One pair of signals for the whole gesture: the moves in between announce nothing.
    EXPECT_EQ(log, QStringList({"selected", "finished"}));
    // The handle moves the whole area; the screens stop it.
    const QPoint centre = engine->GetSelectedArea().rect.center();
    // The centre is (226, 166). Moving by -500 would put the left edge at -400. It stops at 0 and
    // the size is kept, so the right edge is 0 + 252.
    Mouse(QEvent::GraphicsSceneMousePress, centre);
    Mouse(QEvent::GraphicsSceneMouseMove, centre - QPoint(500, 0));
    Mouse(QEvent::GraphicsSceneMouseRelease, centre - QPoint(500, 0));
    EXPECT_EQ(engine->GetSelectedArea().rect, Corners(0, 100, 252, 232));
}

TEST_F(EngineTest, KeysNudgeCancelAndAreIgnoredWhileFrozen)
{
    engine->RequestArea(QRect(100, 100, 200, 150), {});
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_TRUE(Key(Qt::Key_Down));
    // Each arrow key moves the area by one pixel and leaves its size alone.
    EXPECT_EQ(engine->GetSelectedArea().rect, QRect(101, 101, 200, 150));
    EXPECT_FALSE(Key(Qt::Key_Return));
    log.clear();
    EXPECT_TRUE(Key(Qt::Key_Escape)); // in Selected: accepted, nothing changes
    EXPECT_TRUE(log.isEmpty());

    engine->Freeze(true);
    // While frozen the key is left unaccepted as well as without effect, so others may still
    // handle it.
    EXPECT_FALSE(Key(Qt::Key_Left));
    EXPECT_EQ(engine->GetSelectedArea().rect, QRect(101, 101, 200, 150));
    engine->Freeze(false);

    StartNew();
    // Starting again drops the previous selection. Cancelling then does not bring it back, and the
    // engine rests in Selected with an empty rectangle.
    EXPECT_TRUE(engine->GetSelectedArea().rect.isNull());
    EXPECT_TRUE(Key(Qt::Key_Escape));
    EXPECT_EQ(log, QStringList({"canceled"}));
    EXPECT_EQ(engine->GetMode(), Mode::Selected);
}

TEST_F(EngineTest, RequestedSizesGrowAboutTheCentre)
{
    struct Case
    {
        QRect from;
        QSize size;
        QRect expected;
    };
    // Starting at 10 to 109, an odd pixel goes to the left: width 101 gives 9 to 109. Starting at
    // the odd width 101, 10 to 110, it goes to the right: width 102 gives 10 to 111. Taking turns
    // like this keeps the area from drifting when it grows step by step. Even changes are split:
    // 120 x 80 moves each side out by 10, and the top and bottom in by 10.
    const Case cases[] = {
        {QRect(10, 10, 100, 100), QSize(101, 100), Corners(9, 10, 109, 109)},
        {QRect(10, 10, 100, 100), QSize(98, 100), Corners(11, 10, 108, 109)},
        {QRect(10, 10, 100, 100), QSize(120, 80), Corners(0, 20, 119, 99)},
        {QRect(10, 10, 101, 100), QSize(102, 100), Corners(10, 10, 111, 109)},
    };
    for (const Case& c : cases)
    {
        engine->RequestArea(c.from, {});
        engine->RequestAreaSize(c.size, {});
        EXPECT_EQ(engine->GetSelectedArea().rect, c.expected) << c.size.width();
    }
    // The same result again changes nothing and says nothing.
    log.clear();
    // The selection already has this rectangle from the last case, so neither signal is sent.
    engine->RequestArea(cases[3].expected, {});
    EXPECT_TRUE(log.isEmpty());
    // A corrector decides instead of the screens.
    engine->RequestAreaShift(QPoint(5000, 0), [](const QRect& requested, const QRect&) { return requested; });
    // The left edge was 10, and 10 + 5000 is far beyond the 1280 pixels of the screen, so the
    // corrector's answer was taken unclamped.
    EXPECT_EQ(engine->GetSelectedArea().rect.left(), 5010);
}

TEST_F(EngineTest, ExpansionPushesASideToTheScreenEdge)
{
    engine->RequestArea(QRect(100, 100, 200, 100), {});
    // Stands in for a double click on the marker. Only the named side moves, to the last row 799,
    // and the next request adds the left side to that result.
    emit engine->GetFrameItem()->ExpandRequested(AreaGraphicsItem::Bottom);
    EXPECT_EQ(engine->GetSelectedArea().rect, Corners(100, 100, 299, 799));
    emit engine->GetFrameItem()->ExpandRequested(AreaGraphicsItem::Left);
    EXPECT_EQ(engine->GetSelectedArea().rect, Corners(0, 100, 299, 799));
}

TEST_F(EngineTest, ScreenChangesRecentreTheSelectionOnThePrimaryScreen)
{
    canvas->screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
    engine->RequestArea(QRect(1400, 100, 300, 300), {});
    // Takes away the screen that held the selection. The engine learns of it from the call that
    // follows, not from the list itself.
    canvas->screens = {QRect(0, 0, 1280, 800)};
    engine->OnGeometryChanged();
    // The expected centre comes from the application's primary screen, not from the fake canvas.
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const QPoint c((primary.left() + primary.right()) / 2, (primary.top() + primary.bottom()) / 2);
    // The area still fits, so its size stays: half of 300 is 150 on either side of the centre.
    EXPECT_EQ(engine->GetSelectedArea().rect, QRect(c.x() - 150, c.y() - 150, 300, 300));

    canvas->screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 2000, 2000)};
    engine->RequestArea(QRect(1300, 10, 1900, 1900), {});
    canvas->screens = {QRect(0, 0, 1280, 800)};
    engine->OnGeometryChanged();
    // 1900 x 1900 does not fit the remaining screen, so the size falls back to 640 x 480, centred
    // by its halves 320 and 240.
    EXPECT_EQ(engine->GetSelectedArea().rect, QRect(c.x() - 320, c.y() - 240, 640, 480));
}

TEST_F(EngineTest, ClosingAViewCancelsOrAsksToClose)
{
    QSignalSpy close(engine.get(), &AbstractAreaSelector::CloseRequested);
    StartNew();
    // The first close ends the running selection. With nothing left to cancel, the second one asks
    // for the selector to be closed.
    engine->OnClosed();
    EXPECT_EQ(log, QStringList({"canceled"}));
    engine->OnClosed();
    EXPECT_EQ(close.count(), 1);
}

TEST_F(EngineTest, FreezingHidesHandlesBlinksAndDropsTheDecorationUnlessAsked)
{
    engine->RequestArea(QRect(100, 100, 200, 100), {});
    AreaGraphicsItem* frame = engine->GetFrameItem();
    EXPECT_FALSE(frame->IsFrozen());
    // The wish is kept and takes effect with the freeze below. Unfreezing ends the blinking
    // although it was not switched off.
    engine->EnableBlinking(true);
    EXPECT_FALSE(frame->IsBlinking()); // blinks only while frozen
    engine->Freeze(true);
    EXPECT_TRUE(frame->IsFrozen());
    EXPECT_TRUE(frame->IsBlinking());
    EXPECT_EQ(frame->GetAreaEffect(), nullptr);
    // Asking while already frozen brings the shadow back at once.
    engine->SetShadowAroundArea(true);
    EXPECT_NE(dynamic_cast<GraphicsEffectShadowAroundArea*>(frame->GetAreaEffect()), nullptr);
    engine->Freeze(false);
    EXPECT_FALSE(frame->IsBlinking());
    EXPECT_FALSE(frame->IsFrozen());
}

// Freezing while the user points, drags or corrects ends that interaction as the user would:
// the sight goes, clicks pass through again, and the running selection hears its end.
TEST_F(EngineTest, FreezingEndsARunningInteractionFirst)
{
    // For each row, start brings the engine into the interaction, heard is what the log must hold
    // after the freeze, and selected is the rectangle that must remain. Pointing and drawing are
    // cancelled and leave nothing, while a correction is finished where the pointer was.
    struct Case
    {
        const char* name;
        std::function<void()> start;
        QStringList heard;
        QRect selected;
    };
    const Case cases[] = {
        {"pointing", [] {}, {"canceled"}, QRect()},
        {"selecting",
         [this] {
             // Stops short of the release, so the area is still being drawn when the freeze comes.
             Mouse(QEvent::GraphicsSceneMousePress, QPoint(600, 100));
             Mouse(QEvent::GraphicsSceneMouseMove, QPoint(700, 150));
             Mouse(QEvent::GraphicsSceneMouseMove, QPoint(720, 160));
             ASSERT_EQ(engine->GetMode(), Mode::Selecting);
         },
         {"canceled"}, QRect()},
        {"correcting",
         [this] {
             engine->RequestArea(QRect(100, 100, 200, 100), {});
             Mouse(QEvent::GraphicsSceneMousePress, QPoint(302, 202));
             Mouse(QEvent::GraphicsSceneMouseMove, QPoint(352, 232));
             ASSERT_EQ(engine->GetMode(), Mode::Correcting);
             // RequestArea has logged signals of its own, which are not part of what the freeze
             // causes.
             log.clear();
         },
         {"selected", "finished"}, Corners(100, 100, 352, 232)},
    };
    auto sight = std::make_shared<PickerSight>();
    engine->SetSightStrategy(sight);
    for (const Case& c : cases)
    {
        // The previous round left the engine frozen, and a new selection has to start from an
        // unfrozen one.
        engine->Freeze(false);
        StartNew();
        c.start();
        // Set by hand because it is already true while correcting. Only so does the check below
        // show that freezing sets it in each of the three cases.
        canvas->passThrough = false;
        engine->Freeze(true);
        EXPECT_EQ(engine->GetMode(), Mode::Selected) << c.name;
        EXPECT_EQ(log, c.heard) << c.name;
        EXPECT_EQ(engine->GetSelectedArea().rect, c.selected) << c.name;
        EXPECT_EQ(sight->GetItem(), nullptr) << c.name;
        EXPECT_TRUE(canvas->passThrough) << c.name;
        EXPECT_TRUE(engine->GetFrameItem()->IsFrozen()) << c.name;
        // Released later, the frozen engine does not finish a second time.
        Mouse(QEvent::GraphicsSceneMouseRelease, QPoint(400, 400));
        EXPECT_EQ(log, c.heard) << c.name;
    }
}

// Keeps every context it is given instead of placing anything, so a test can look at the last one.
class CountingPositioning : public IPositioningStrategy
{
public:
    void UpdatePositions(const Context& context) override { contexts.push_back(context); }
    std::vector<Context> contexts;
};

class FixedCursor : public ICursorStrategy
{
public:
    QCursor GetCursor() override { return QCursor(Qt::CrossCursor); }
};

TEST_F(EngineTest, StrategiesAreUsedWhileTheirOwnersKeepThem)
{
    auto positioning = std::make_shared<CountingPositioning>();
    engine->SetPositioningStrategy(positioning);
    engine->RequestArea(QRect(10, 20, 30, 40), {});
    ASSERT_FALSE(positioning->contexts.empty());
    EXPECT_EQ(positioning->contexts.back().area.rect, QRect(10, 20, 30, 40));
    // Compares the pointers: the strategy gets the engine's own canvas.
    EXPECT_EQ(positioning->contexts.back().paintDevice, canvas);

    auto cursor = std::make_shared<FixedCursor>();
    engine->SetCursorStrategy(cursor);
    EXPECT_EQ(canvas->cursor.shape(), Qt::CrossCursor);
    // The test held the last owner, so the strategy is gone now. The canvas shows the arrow after
    // the engine is switched off and on again.
    cursor.reset();
    engine->SetEnabled(false);
    engine->SetEnabled(true);
    EXPECT_EQ(canvas->cursor.shape(), Qt::ArrowCursor);

    // The picking strategy is gone: hovering highlights nothing and a click does not finish.
    picking.reset();
    StartNew();
    Click(QPoint(300, 300));
    EXPECT_EQ(engine->GetMode(), Mode::Pointing);
    EXPECT_TRUE(log.isEmpty());
}
}
