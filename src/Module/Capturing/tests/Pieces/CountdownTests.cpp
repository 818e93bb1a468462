/*
 * Drives the countdown window by hand-run ticks and checks its label, ring, buttons, signals and
 * visibility against known elapsed values. The fixture supplies settings and counts the ticks, so
 * an expectation is tied to a tick number instead of to real waiting. One tick adds 30 to the
 * elapsed count: 34 ticks give 1020 and 100 give 3000. A countdown has to be started before it is
 * ticked, and the fixture's counter must be set back by hand when a test ticks a second countdown
 * from zero.
 */
#include "UI/Countdown/CircularProgressBar.h"
#include "UI/Countdown/CountdownWindow.h"
#include "UI/Countdown/CountdownWindowUi.h"

#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Util/WidgetStyle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>

using Korvel::Rv::Module::Capturing::UI::CountdownWindow;
using namespace std::chrono_literals;

namespace
{
class Countdown : public testing::Test
{
protected:
    // Members are initialised before this body runs, so the window already exists when the
    // settings change. The tests rely on it using the values set here once a countdown starts.
    Countdown()
    {
        settings.ui->SetCountdownDuration(3s);
        settings.hotkeys->SetGlobalHotkeyPauseResumeCapture("Ctrl+Shift+P");
        settings.hotkeys->SetGlobalHotkeyStartStopCapture("Ctrl+Shift+2");
        settings.hotkeys->SetGlobalHotkeyTakeScreenshot("");
    }

    QString Label() const { return window.GetUi().timeoutLabel->text(); }
    // Ticks until `count` ticks have run in all; returns the label after each.
    QStringList TickTo(int count)
    {
        QStringList labels;
        // `count` is a total, not an increment: after TickTo(33), TickTo(34) runs a single tick. A
        // total that was already reached gives an empty list, on which last() must not be called.
        while (ticks < count)
        {
            window.Tick();
            ++ticks;
            labels << Label();
        }
        return labels;
    }

    // Declaration order matters: the settings are built from the stores, the window from the
    // settings, and the spies watch the window. Destruction runs the other way round.
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle settings{stores};
    CountdownWindow window{settings.ui, settings.hotkeys};
    QSignalSpy started{&window, &CountdownWindow::Started};
    QSignalSpy timeout{&window, &CountdownWindow::Timeout};
    int ticks = 0;
};

TEST_F(Countdown, ThreeSecondsByTicks)
{
    EXPECT_FALSE(window.IsCountdownRunning());
    window.StartCountdown(QPoint(10, 10));
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(window.IsCountdownRunning());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Label(), "3");
    EXPECT_EQ(window.GetUi().circularProgressBar->GetMaxValue(), 3000);
    // Qt measures arcs in sixteenths of a degree, so a full circle is 360 * 16 = 5760; a negative
    // span runs clockwise.
    EXPECT_EQ(window.GetUi().circularProgressBar->GetProgressSpan(), -5760) << "the whole ring to go";

    // 33 ticks make 990, less than a whole second, so the label has not moved yet; the next tick
    // crosses 1000.
    EXPECT_EQ(TickTo(33).last(), "3");
    EXPECT_EQ(TickTo(34).last(), "2") << "elapsed 1020";
    EXPECT_EQ(TickTo(66).last(), "2");
    EXPECT_EQ(TickTo(67).last(), "1") << "elapsed 2010";
    EXPECT_EQ(window.GetUi().circularProgressBar->GetCurrentValue(), 2010);
    // 99 ticks make 2970, one tick short of the maximum of 3000.
    TickTo(99);
    EXPECT_EQ(timeout.size(), 0);
    TickTo(100);
    EXPECT_EQ(timeout.size(), 1) << "elapsed 3000";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.IsCountdownRunning());
}

TEST_F(Countdown, PauseKeepsTheElapsedCount)
{
    window.StartCountdown(QPoint(10, 10));
    TickTo(40);
    QToolButton* button = window.GetUi().pauseResumeButton;
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(button), "pause");
    button->click();
    EXPECT_FALSE(window.IsCountdownRunning());
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(button), "resume");
    EXPECT_EQ(Label(), "2");
    // 40 ticks * 30 = 1200, unchanged by the pause.
    EXPECT_EQ(window.GetUi().circularProgressBar->GetCurrentValue(), 1200);
    EXPECT_TRUE(window.isVisible());

    button->click();
    EXPECT_TRUE(window.IsCountdownRunning());
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(button), "pause");
    // Runs only the 27 ticks missing from 67. Had the resume started from zero, 27 ticks would
    // make 810 and the label would still be "3".
    TickTo(67);
    EXPECT_EQ(Label(), "1") << "counting goes on from the same elapsed count";
    EXPECT_EQ(timeout.size(), 0);
}

TEST_F(Countdown, RestartBeginsAnewAndRunning)
{
    window.StartCountdown(QPoint(10, 10));
    TickTo(50);
    window.GetUi().pauseResumeButton->click();
    window.StartCountdown(QPoint(10, 10));
    EXPECT_TRUE(window.IsCountdownRunning());
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(window.GetUi().pauseResumeButton), "pause");
    EXPECT_EQ(window.GetUi().circularProgressBar->GetCurrentValue(), 0);
    // The fixture's counter still stands at 50 here. Without the reset TickTo(34) would run
    // nothing and return an empty list.
    ticks = 0;
    EXPECT_EQ(TickTo(34).last(), "2") << "the elapsed count starts from zero again";
    EXPECT_EQ(TickTo(99).last(), "1");
    TickTo(100);
    EXPECT_EQ(timeout.size(), 1);
}

struct DurationCase
{
    std::chrono::microseconds duration;
    const char* label;
    int maximum;
    // Number of the tick, counted from one, on which Timeout is first expected.
    int timeoutTick;
};

class CountdownDurations : public Countdown, public testing::WithParamInterface<DurationCase>
{
};

TEST_P(CountdownDurations, SecondsAreTruncated)
{
    const DurationCase& c = GetParam();
    settings.ui->SetCountdownDuration(c.duration);
    window.StartCountdown(QPoint(10, 10));
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(window.GetUi().circularProgressBar->GetMaxValue(), c.maximum);
    TickTo(c.timeoutTick - 1);
    EXPECT_EQ(timeout.size(), 0);
    // One tick before the end a non-zero maximum still has a hundredth to go (1980 of 2000, or 990
    // of 1000), so some arc remains.
    if (c.maximum == 0)
        EXPECT_EQ(window.GetUi().circularProgressBar->GetProgressSpan(), 0) << "no arc without a maximum";
    else
        EXPECT_LT(window.GetUi().circularProgressBar->GetProgressSpan(), 0) << "the part still to go";
    window.GetUi().circularProgressBar->grab();  // paints without dividing by zero
    TickTo(c.timeoutTick);
    EXPECT_EQ(timeout.size(), 1);
}

// 2900 ms counts as 2 whole seconds: 66 ticks reach 1980 and the 67th, at 2010, passes 2000. 500
// ms counts as 0 seconds, yet its timeout comes on the 34th tick, just as for 1 s.
INSTANTIATE_TEST_SUITE_P(Durations, CountdownDurations,
                         testing::Values(DurationCase{2900ms, "2", 2000, 67}, DurationCase{500ms, "0", 0, 34},
                                         DurationCase{1s, "1", 1000, 34}));

TEST_F(Countdown, HintsFollowTheHotkeySettings)
{
    window.StartCountdown(QPoint(10, 10));
    const auto& ui = window.GetUi();
    // Native text differs between platforms, so the expected text is made by the same conversion
    // instead of being spelled out.
    EXPECT_EQ(ui.pauseHotkeyLabel->text(), QKeySequence("Ctrl+Shift+P").toString(QKeySequence::NativeText));
    EXPECT_EQ(ui.stopHotkeyLabel->text(), QKeySequence("Ctrl+Shift+2").toString(QKeySequence::NativeText));
    EXPECT_EQ(ui.screenshotHotkeyLabel->text(), "") << "a hotkey that is not set";
    EXPECT_EQ(ui.pauseHotkeyDescription->text(), "Pause");
    EXPECT_EQ(ui.stopHotkeyDescription->text(), "Finish");
    EXPECT_EQ(ui.screenshotHotkeyDescription->text(), "Screenshot");

    // Changed while the first countdown is still showing; the new text is checked only after the
    // next start.
    settings.hotkeys->SetGlobalHotkeyTakeScreenshot("Alt+S");
    window.BreakCountdown();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.IsCountdownRunning());
    window.StartCountdown(QPoint(10, 10));
    EXPECT_EQ(ui.screenshotHotkeyLabel->text(), QKeySequence("Alt+S").toString(QKeySequence::NativeText));
}

TEST_F(Countdown, WindowShapeAndCloseRequests)
{
    EXPECT_EQ(window.objectName(), "CountdownWindow");
    EXPECT_EQ(window.windowTitle(), "CountdownWindow");
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    window.StartCountdown(QPoint(10, 10));
    EXPECT_EQ(window.geometry(), QGuiApplication::primaryScreen()->geometry());
    // close() returns false when the window refuses the close event, and a refused window stays on
    // screen.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_THROW(CountdownWindow(nullptr, settings.hotkeys), std::logic_error);
    EXPECT_THROW(CountdownWindow(settings.ui, nullptr), std::logic_error);
}
}
