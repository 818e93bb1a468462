/*
 * Tests the control panel shown during a recording, from pure functions up to its window.
 * PlaceControlPanel is checked against a table of areas and screens, and the time texts against a
 * table of durations. In between, the panel widget is clicked to see which buttons react in which
 * state, and the scene item is checked for passing position, visibility, size and signals to and
 * from the panel. Some tests need a shown window or real waiting, because they depend on paint
 * events and timers.
 */
#include "UI/ControlPanel/CaptureControlPanel.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"
#include "UI/ControlPanel/ControlPanelPlacement.h"
#include "States/CaptureTimeText.h"

#include "Korvel/Util/WidgetStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

using namespace Korvel::Rv::Module::Capturing::UI;

namespace
{
const QSizeF PANEL(200, 40);
const QRect FULL_HD(0, 0, 1920, 1080);
const QRect LEFT_OF_PRIMARY(-1920, 0, 1920, 1080);

// An expected position is the panel's top left corner; nullopt means that no position can be
// given, which happens without screens.
struct PlacementCase
{
    const char* name;
    QRect area;
    QVector<QRect> screens;
    std::optional<QPointF> expected;
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, Table)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceControlPanel(c.area, PANEL, c.screens), c.expected);
}

// The margin is 4 pixels around the area. Below: x = 500 + 4 - 200 = 304 and y = 400 + 4 = 404;
// this wins although there is room above too. BelowExactFit ends at 1040 + 40 = 1080, which still
// counts as fitting. Left gives 600 - 4 - 200 = 396, Right 1500 + 4 = 1504. In
// BelowOnTheTallerScreenAtItsLeftEdge, x would be 1844 and is moved to 1920, where the second
// screen starts. In FallbackTooSmallEverywhere the right and bottom edges win: 100 - 200 = -100
// and 30 - 40 = -10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(
        // margin rectangle right 504, bottom 404
        PlacementCase{"Below", QRect(100, 100, 400, 300), {FULL_HD}, QPointF(304, 404)},
        // the margin touches the bottom edge: above, right-aligned with the margin
        PlacementCase{"Above", QRect(100, 700, 400, 380), {FULL_HD}, QPointF(304, 656)},
        PlacementCase{"BelowExactFit", QRect(100, 100, 400, 936), {FULL_HD}, QPointF(304, 1040)},
        PlacementCase{"BelowNeverLeftOfTheScreen", QRect(0, 100, 100, 100), {FULL_HD}, QPointF(0, 204)},
        PlacementCase{"Left", QRect(600, 0, 1320, 1080), {FULL_HD}, QPointF(396, 1040)},
        PlacementCase{"Right", QRect(0, 0, 1500, 1080), {FULL_HD}, QPointF(1504, 1040)},
        PlacementCase{"InsideFullScreen", FULL_HD, {FULL_HD}, QPointF(1720, 1040)},
        PlacementCase{"LeftBeforeInside", QRect(1800, 0, 400, 1080), {FULL_HD}, QPointF(1596, 1040)},
        PlacementCase{"InsideVisiblePart", QRect(-100, -100, 2200, 1300), {FULL_HD}, QPointF(1720, 1040)},
        PlacementCase{"SecondScreenLeftOfPrimary", QRect(-1000, 100, 400, 300), {FULL_HD, LEFT_OF_PRIMARY},
                      QPointF(-796, 404)},
        PlacementCase{"BelowOnTheTallerScreenAtItsLeftEdge", QRect(1800, 900, 240, 300),
                      {FULL_HD, QRect(1920, 0, 1920, 1440)}, QPointF(1920, 1204)},
        PlacementCase{"FirstScreenKeptWhenNotBothFurther", QRect(1800, 100, 240, 300),
                      {FULL_HD, QRect(1920, 0, 1920, 1080)}, QPointF(1720, 404)},
        // no screen shows the area: centred on the nearest edge point, clamped into the screen
        PlacementCase{"FallbackOffScreen", QRect(3000, 100, 200, 200), {FULL_HD}, QPointF(1720, 80)},
        PlacementCase{"FallbackTooSmallEverywhere", QRect(10, 10, 50, 20), {QRect(0, 0, 100, 30)},
                      QPointF(-100, -10)},
        PlacementCase{"NoScreens", QRect(100, 100, 400, 300), {}, std::nullopt}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

QToolButton* ButtonOf(const QWidget& panel, const char* name)
{
    return panel.findChild<QToolButton*>(name);
}

TEST(ControlPanel, OnlyStopWaitsForTheRecording)
{
    CaptureControlPanel panel(nullptr);
    EXPECT_EQ(panel.objectName(), "CaptureControlPanel");
    EXPECT_EQ(panel.findChild<QLabel*>("infoLabel")->text(), "");
    QSignalSpy shot(&panel, &CaptureControlPanel::ScreenshotRequested);
    QSignalSpy pause(&panel, &CaptureControlPanel::PauseResumeRequested);
    QSignalSpy stop(&panel, &CaptureControlPanel::StopRequested);
    QSignalSpy close(&panel, &CaptureControlPanel::CloseRequested);
    // The spies count from construction on, so the expected numbers below are running totals over
    // the rounds of clicks.
    const auto clickAll = [&] {
        for (const char* name : {"takeScreenshotButton", "pauseResumeButton", "stopButton", "closeButton"})
            ButtonOf(panel, name)->click();
    };

    clickAll();
    EXPECT_EQ(stop.size(), 1) << "not blocked after construction";

    // Sets the time to zero, puts the pause button back to Pause and blocks the stop button. The
    // stop count therefore stays at 1 in the next round while the others reach 2.
    panel.Reset();
    EXPECT_EQ(panel.findChild<QLabel*>("infoLabel")->text(), "00:00:00");
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(ButtonOf(panel, "pauseResumeButton")), "Pause");
    clickAll();
    EXPECT_EQ(shot.size(), 2) << "a still may be taken at any time";
    EXPECT_EQ(pause.size(), 2) << "pause answers at once";
    EXPECT_EQ(stop.size(), 1) << "stop waits for EnableStopButton(true)";
    EXPECT_EQ(close.size(), 2) << "close answers at once";

    panel.EnableStopButton(true);
    clickAll();
    EXPECT_EQ(pause.size(), 3);
    EXPECT_EQ(stop.size(), 2);
    EXPECT_EQ(close.size(), 3);

    panel.SetModePaused();
    // The style names what the next click will do, not the present state.
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(ButtonOf(panel, "pauseResumeButton")), "Resume");
    panel.SetCaptureTime("00:01:02");
    EXPECT_EQ(panel.findChild<QLabel*>("infoLabel")->text(), "00:01:02");
}

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget; true would swallow the paint being counted.
        return false;
    }
};

// The stop acts before the button paints itself let go (the panel goes right after), and every
// way of clicking it stops once; a press let go beside the button does not stop.
TEST(ControlPanel, StopComesBeforeTheButtonRepaintsAndOncePerClick)
{
    CaptureControlPanel panel(nullptr);
    panel.EnableStopButton(true);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QToolButton* stopButton = ButtonOf(panel, "stopButton");
    const PaintCounter paints(stopButton);
    // Holds the paint count at the moment of each stop, so its size is also the number of stops.
    // The lambda runs directly inside the emission, before any later paint can be counted.
    std::vector<int> paintsAtStop;
    QObject::connect(&panel, &CaptureControlPanel::StopRequested, [&] { paintsAtStop.push_back(paints.count); });
    const QPoint centre = stopButton->rect().center();

    QTest::mousePress(stopButton, Qt::LeftButton, Qt::NoModifier, centre);
    // Without this the paint of the press could still be pending and would be mistaken for the one
    // of the release.
    QCoreApplication::processEvents(); // the press's own paint
    const int paintsBeforeRelease = paints.count;
    QTest::mouseRelease(stopButton, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(paintsAtStop.size(), 1u) << "a mouse click stops once";
    EXPECT_EQ(paintsAtStop.front(), paintsBeforeRelease) << "the button was repainted before the stop";
    EXPECT_GT(paints.count, paintsBeforeRelease) << "the button still shows itself let go";

    QTest::mousePress(stopButton, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(stopButton, Qt::LeftButton, Qt::NoModifier, stopButton->rect().bottomRight() + QPoint(5, 5));
    EXPECT_EQ(paintsAtStop.size(), 1u) << "let go beside the button";

    stopButton->setFocus();
    QTest::keyClick(stopButton, Qt::Key_Space);
    EXPECT_EQ(paintsAtStop.size(), 2u) << "by the keyboard";
    stopButton->click();
    EXPECT_EQ(paintsAtStop.size(), 3u) << "by click()";
}

TEST(ControlPanel, HighlightLastsUntil700msAfterTheLastSuccess)
{
    CaptureControlPanelItem item(nullptr);
    QToolButton* button = ButtonOf(*item.GetPanel(), "takeScreenshotButton");
    const auto style = [&] { return Korvel::Util::GetWidgetStyle(button); };

    QElapsedTimer clock;
    clock.start();
    item.OnScreenshotTakeSuccess(Korvel::Rv::ScreenshotSavingPlaceFile);
    EXPECT_EQ(style(), "Highlighted");
    QTest::qWait(500);
    ASSERT_EQ(style(), "Highlighted");
    // Read before the second success, so the measured span can only be longer than the real one
    // and the lower limit below stays valid.
    const qint64 second = clock.elapsed();
    item.OnScreenshotTakeSuccess(Korvel::Rv::ScreenshotSavingPlaceFile);
    // Neither an error nor a cancel may end the highlight early; the lower limits below would then
    // fail.
    item.OnScreenshotTakeError();
    item.OnScreenshotTakeCanceled();
    EXPECT_TRUE(QTest::qWaitFor([&] { return style().isEmpty(); }, 10000));
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed() - second, 665);
    // The second success came after at least 500 ms and starts the time again: 500 + 0.95 * 700 =
    // 1165.
    EXPECT_GE(clock.elapsed(), 1165);
}

TEST(ControlPanel, ItemMirrorsOntoThePanelWindow)
{
    QGraphicsScene scene;
    auto* item = new CaptureControlPanelItem(nullptr);
    scene.addItem(item);
    // A QPointer turns null when the panel is destroyed, which the end of the test relies on to
    // see the delayed deletion.
    QPointer<CaptureControlPanel> panel = item->GetPanel();
    EXPECT_EQ(item->objectName(), "CaptureControlPanelItem");
    EXPECT_NE(item->qt_metacast("IPositioningStrategy"), nullptr) << "found as a positioning strategy";
    EXPECT_TRUE(item->flags().testFlag(QGraphicsItem::ItemHasNoContents));
    EXPECT_EQ(item->GetIndirectParent(), panel.data());
    EXPECT_EQ(item->size(), QSizeF(panel->size()));
    EXPECT_EQ(item->boundingRect(), QRectF(QPointF(0, 0), item->size()));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::BypassWindowManagerHint));

    item->setPos(10.5, -20.5);
    EXPECT_EQ(panel->pos(), QPoint(11, -21)) << "halves away from zero";
    item->hide();
    item->show();
    EXPECT_TRUE(panel->isVisible());
    item->hide();
    EXPECT_FALSE(panel->isVisible());
    item->setEnabled(false);
    EXPECT_FALSE(panel->isEnabled());
    item->setEnabled(true);
    item->show();

    QSignalSpy stop(item, &CaptureControlPanelItem::StopRequested);
    QSignalSpy shot(item, &CaptureControlPanelItem::ScreenshotRequested);
    item->Reset();
    ButtonOf(*panel, "stopButton")->click();
    EXPECT_EQ(stop.size(), 0);
    item->EnableStopButton(true);
    ButtonOf(*panel, "stopButton")->click();
    ButtonOf(*panel, "takeScreenshotButton")->click();
    EXPECT_EQ(stop.size(), 1);
    EXPECT_EQ(shot.size(), 1);

    item->StartCapturing(QRect(0, 0, 10, 10), 1.0);
    EXPECT_TRUE(item->IsCapturing());
    item->StopCapturing();
    EXPECT_FALSE(item->IsCapturing());

    // The item was shown again above, so the resize takes effect at once; a hidden widget would
    // get its resize event only when next shown.
    panel->resize(panel->width() + 30, panel->height());
    EXPECT_EQ(item->size().width(), panel->width()) << "the item follows the panel's size";

    delete item;
    ASSERT_FALSE(panel.isNull());
    EXPECT_FALSE(panel->isVisible());
    // Deleting the item hides the panel at once but only schedules its deletion. No event loop
    // runs here, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull()) << "deleted later";
}

TEST(ControlPanel, StyleSheetOpacityAndOverlayMode)
{
    const QString previous = qApp->styleSheet();
    // In a Qt style sheet the double hyphens stand for the colons of a namespace, and qproperty-
    // writes a property of the widget when the style is applied. The item must therefore be
    // created after this call.
    qApp->setStyleSheet("Korvel--Rv--Module--Capturing--UI--CaptureControlPanel { qproperty-nonOverlayOpacity: 0.8; "
                        "qproperty-overlayOpacity: 0.3; }");
    {
        CaptureControlPanelItem item(nullptr);
        EXPECT_DOUBLE_EQ(item.GetPanel()->windowOpacity(), 0.8);
        EXPECT_DOUBLE_EQ(item.GetPaintOpacity(), 0.8);
        EXPECT_EQ(item.GetPanel()->property("isOverlay"), QVariant(false));
        item.GetPanel()->setProperty("isOverlay", true);
        item.UpdatePositions(QRect(0, 0, 100, 100), {});
        EXPECT_EQ(item.GetPanel()->property("isOverlay"), QVariant(false)) << "placing leaves overlay mode";
    }
    qApp->setStyleSheet(previous);
}

TEST(ControlPanel, ItemPlacesItselfOnTheScreens)
{
    CaptureControlPanelItem item(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    item.UpdatePositions(screen, {});
    // QRect::right() is the last pixel inside, so 1 is added to get the edge: a screen 1920 wide
    // at 0 gives 1919 + 1, and a panel 200 wide would start at 1720.
    EXPECT_EQ(item.pos(), QPointF(screen.right() + 1 - item.size().width(), screen.bottom() + 1 - item.size().height()))
        << "a full-screen area puts the panel inside, bottom-right";
}
}

namespace
{
using namespace std::chrono_literals;

// The time on the control panel: recorded time, or the time left of a limited recording. The
// display (every 500 ms) can pass the limit before the limiter (every second) ends the recording:
// the time left then stays at zero.
TEST(CaptureTime, RecordedAndLeftTimes)
{
    using Korvel::Rv::Module::Capturing::CaptureTimeText;
    using Korvel::Rv::Module::Capturing::TimeLeftText;
    struct Case
    {
        std::chrono::microseconds limit;
        std::chrono::microseconds recorded;
        const char* left;
    };
    // The subtraction comes before the cut to whole seconds: 600 - 1.5 = 598.5 gives 00:09:58,
    // where cutting first would give 00:09:59. With 10s and 9999ms one millisecond is left and
    // shows as zero. At 11200ms the difference is -1.2 seconds, more than a whole second below
    // zero, so cutting alone would not hide it.
    const Case cases[] = {
        {10min, 0s, "00:10:00"},       {10min, 1500ms, "00:09:58"}, {10s, 9999ms, "00:00:00"},
        {10s, 10s, "00:00:00"},        {10s, 10500ms, "00:00:00"},  {10s, 11200ms, "00:00:00"},
        {2h, 1h + 1min + 1s, "00:58:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeLeftText(c.limit, c.recorded), c.left) << c.limit.count() << " " << c.recorded.count();
    EXPECT_EQ(CaptureTimeText(0s), "00:00:00");
    // One microsecond short of an hour is cut down, not rounded up. In the next line the hours go
    // past two digits and do not wrap into days.
    EXPECT_EQ(CaptureTimeText(3599999999us), "00:59:59");
    EXPECT_EQ(CaptureTimeText(100h + 2min + 3s), "100:02:03");
}
}
