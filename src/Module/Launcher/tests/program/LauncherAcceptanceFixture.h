#pragma once

// The fixture of the launcher's acceptance tests: the program as a process over the moving
// content, the user's mouse and keyboard, and the places on screen where the program shows what
// the tests press (found by window title or by the theme's colours).
// LUMETRA_TEST_SHOTS=<folder> keeps a root screenshot of each step there.

#include "MovingContentFrames.h"

#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ProgramUnderTest.h>
#include <Lumetra/Testing/ScreenPixels.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <iostream>

namespace LauncherAcceptanceTesting
{
constexpr int WAIT_MS = 20000;
// Colours of the theme: the red of the record, start and stop buttons, the close button under
// the pointer, the light grey of the sidebar's chevron and cross, the blue of the tutorial
// buttons, the selector's orange and the menu's background.
constexpr QRgb BUTTON_RED = 0xffe5484d;
constexpr QRgb CLOSE_HOVER = 0xffa3363a;
constexpr QRgb ICON_GREY = 0xffc8cacd;
constexpr QRgb TUTORIAL_BLUE = 0xff3d7bd9;
constexpr QRgb SELECTOR_ORANGE = 0xfffbb84b;
constexpr QRgb MENU_BACKGROUND = 0xff26282c;

// The title X shows for the program's windows without a title of their own (its display name).
inline const QString UNTITLED_WINDOW = QStringLiteral("Korvel Lumetra");

// The settings of a user who has seen the onboarding tutorial and switched the system sound on.
inline const QByteArray KNOWN_USER = "[Rv]\nTutorial\\onboarding_was_shown=true\n\n"
                              "[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n";

inline QPoint Centre(const QRect& rect)
{
    return QPoint(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
}

class LauncherAcceptance : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(input.Available()) << "the X server has the XTEST extension";
        ASSERT_TRUE(content.IsRunning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return content.Painted() > 2; }, WAIT_MS));
        // The pointer starts away from everything the program shows.
        input.Click(QPoint(20, 20));
    }

    void TearDown() override
    {
        if (!HasFailure())
            return;
        std::cerr << "--- the program's log ---\n" << Log().toStdString() << std::endl;
        if (program.Crashed())
            std::cerr << "--- the program crashed" << std::endl;
    }

    QString Log() const { return program.Log(); }

    // Waits for `condition` while the program runs; what its last look found (a look is asked
    // once: a second one could see the screen change and undo what the first found).
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = WAIT_MS)
    {
        bool met = false;
        static_cast<void>(
            QTest::qWaitFor([&] { return (met = condition()) || !program.IsRunning(); }, timeoutMs));
        return met;
    }

    // Where the program's sidebar stands once it is shown; null when it never shows.
    QRect WaitForSidebar()
    {
        QRect shown;
        WaitFor([&] { return !(shown = ShownWindow("Sidebar")).isNull(); });
        return shown;
    }

    // The sidebar's place once it has stopped changing (folding and unfolding animate).
    QRect WaitForSteadySidebar()
    {
        QRect last = WaitForSidebar();
        WaitFor(
            [&] {
                QTest::qWait(300);
                const QRect now = ShownWindow("Sidebar");
                const bool steady = now == last;
                last = now;
                return steady;
            });
        return last;
    }

    bool WaitUntilSidebarHidden()
    {
        return WaitFor([] { return ShownWindow("Sidebar").isNull(); });
    }

    // A root screenshot, kept when LUMETRA_TEST_SHOTS names a folder.
    static QImage Shot(const QString& name)
    {
        const QImage shot = RootShot();
        const QString folder = qEnvironmentVariable("LUMETRA_TEST_SHOTS");
        if (!folder.isEmpty())
            shot.save(folder + "/" + name + ".png");
        return shot;
    }

    // Waits until the screen shows `colour` inside `within`; where it shows it (null when never).
    QRect WaitForColour(const QRect& within, QRgb colour, int tolerance = 8, int solid = 1, int timeoutMs = WAIT_MS)
    {
        QRect found;
        WaitFor([&] { return !(found = AreaOfColour(RootShot(), within, colour, tolerance, solid)).isNull(); },
                timeoutMs);
        return found;
    }

    static QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }

    void PressStartStopHotkey() { input.PressKeys({XK_Control_L, XK_Shift_L, XK_F10}); }

    // After a recording the editor comes; its Quit (Ctrl+Q) hands back to the launcher. Where
    // the sidebar then stands; null when it never returns.
    QRect BackFromTheEditor()
    {
        if (!program.WaitForLog("the editor is shown", WAIT_MS))
            return {};
        QRect shown;
        for (int attempt = 0; attempt < 3 && shown.isNull(); ++attempt)
        {
            // Pressed again only when the sidebar stayed away: in the launcher it would quit.
            QTest::qWait(1000);
            input.PressKeys({XK_Control_L, XK_q});
            WaitFor([&] { return !(shown = ShownWindow("Sidebar")).isNull(); }, 5000);
        }
        return shown;
    }

    // The record button of the shown sidebar: the red dot inside it.
    QRect RecordButton(const QRect& sidebar) { return WaitForColour(sidebar, BUTTON_RED); }

    // The sidebar's close button: one of the light icons in its top row (the gear and the cross),
    // the one that turns red under the pointer. Leaves the pointer on it.
    QPoint HoverCloseButton(const QRect& sidebar)
    {
        const QRect topRow(sidebar.left(), sidebar.top(), sidebar.width(), sidebar.height() / 5);
        if (WaitForColour(topRow, ICON_GREY, 24).isNull())
            return {};
        const QImage shot = RootShot();
        // The icons side by side: runs of columns holding the icons' colour.
        QList<QRect> icons;
        for (int x = topRow.left(); x <= topRow.right(); ++x)
        {
            const QRect column = AreaOfColour(shot, QRect(x, topRow.top(), 1, topRow.height()), ICON_GREY, 24);
            if (column.isNull())
                continue;
            if (!icons.isEmpty() && icons.last().right() >= x - 2)
                icons.last() |= column;
            else
                icons << column;
        }
        for (const QRect& icon : icons)
        {
            input.Move(Centre(icon));
            if (!WaitForColour(icon.adjusted(-4, -4, 4, 4), CLOSE_HOVER, 8, 1, 2000).isNull())
            {
                Shot("close-hovered");
                return Centre(icon);
            }
        }
        return {};
    }

    // The sidebar's tail (fold and unfold): the chevron inside `strip`, the side of the sidebar
    // away from its edge.
    QPoint TailButton(const QRect& strip)
    {
        // A window just shown may not be painted yet: wait for the chevron, not one shot.
        const QRect chevron = WaitForColour(strip, ICON_GREY, 24);
        return chevron.isNull() ? QPoint() : Centre(chevron);
    }

    // The stored state of the sidebar: "sidebar_ui_state", "sidebar_screen_edge", ...
    int StoredSidebar(const QString& key) const
    {
        return QSettings(program.SettingsPath(), QSettings::IniFormat).value("Rv/Sidebar/" + key, -1).toInt();
    }

    // Hovers the record button until its tooltip shows; true when the screen shows the same
    // tooltip as this process draws for `text` with the program's theme.
    bool RecordTooltipReads(const QRect& record, const QString& text)
    {
        QFile theme(":/themes/DarkRv/style.qss");
        if (!theme.open(QIODevice::ReadOnly))
            return false;
        qApp->setStyleSheet(QString::fromUtf8(theme.readAll()));
        QToolTip::showText(QPoint(0, 0), text);
        QWidget* ownTip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel"))
                ownTip = widget;
        if (!ownTip)
            return false;
        const QImage expected = ownTip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QToolTip::hideText();

        input.Move(Centre(record) + QPoint(-2, 0));
        input.Move(Centre(record));
        // An untitled window of the program, of the tooltip's size, beside the button.
        QRect tip;
        const auto tooltipShown = [&] {
            for (const QRect& window : ShownWindows(UNTITLED_WINDOW))
                if (window.size() == expected.size() && window.intersects(record.adjusted(-200, -60, 0, 60)))
                    tip = window;
            return !tip.isNull();
        };
        if (!QTest::qWaitFor(tooltipShown, WAIT_MS))
        {
            ADD_FAILURE() << "no tooltip of " << expected.width() << "x" << expected.height() << " beside the button";
            return false;
        }
        // (Compared until it matches: the tooltip may still be painting.)
        const bool same = QTest::qWaitFor(
            [&] { return RootShot().copy(tip).convertToFormat(QImage::Format_RGB32) == expected; }, WAIT_MS);
        Shot("tooltip");
        return same;
    }

    // The selector follows the pointer with a cross of lines; true once it shows them through `at`
    // and so takes a drag from there. (The pointer moves meanwhile, as a hand's does: the lines
    // follow motion.)
    bool WaitForSelectorAt(const QPoint& at)
    {
        int nudge = 0;
        return WaitFor([&] {
            input.Move(at + QPoint(nudge++ % 2, 0));
            return !AreaOfColour(RootShot(), QRect(0, at.y(), at.x() - 20, 1), SELECTOR_ORANGE).isNull();
        });
    }

    // From the launcher's record button through the area selector and the configuring panel's
    // start to a running recording of `area`; the control panel's place, null on failure.
    QRect RecordAreaFromTheSidebar(const QRect& sidebar, const QRect& area, int round)
    {
        const QRect record = RecordButton(sidebar);
        EXPECT_FALSE(record.isNull()) << "the record button's red dot";
        if (record.isNull())
            return {};
        input.Click(Centre(record));
        EXPECT_TRUE(WaitUntilSidebarHidden()) << "the launcher gives way to the recording module";

        const bool selecting = WaitForSelectorAt(area.topLeft());
        Shot(QStringLiteral("%1-selecting").arg(round));
        EXPECT_TRUE(selecting) << "the selector's line through the pointer";
        if (!selecting)
            return {};
        input.Drag(area.topLeft(), area.bottomRight());

        // The configuring panel stands beside the area; its start button is the red one.
        const QRect around = area.adjusted(-160, -160, 160, 160).intersected(Screen());
        const QRect start = WaitForColour(around, BUTTON_RED);
        Shot(QStringLiteral("%1-configuring").arg(round));
        EXPECT_FALSE(start.isNull()) << "the configuring panel's start button";
        if (start.isNull())
            return {};
        EXPECT_FALSE(start.intersects(area));
        input.Click(Centre(start));
        QElapsedTimer counting;
        counting.start();

        // The countdown covers the screen for three seconds, then the recording runs.
        QRect countdown;
        EXPECT_TRUE(WaitFor([&] { return !(countdown = ShownWindow("CountdownWindow")).isNull(); }));
        EXPECT_EQ(countdown, Screen());
        // Its ring is red. The configuring panel's start button may still show as the countdown
        // comes, and the control panel's stop button stands at the centre once it has gone: the
        // red counts only away from the start button, in a look taken while the countdown shows.
        EXPECT_TRUE(WaitFor([&] {
            QImage shot = RootShot();
            if (ShownWindow("CountdownWindow").isNull())
                return false;
            QPainter(&shot).fillRect(start.adjusted(-8, -8, 8, 8), Qt::black);
            return !AreaOfColour(shot, QRect(Centre(Screen()) - QPoint(200, 200), QSize(400, 400)), BUTTON_RED, 12)
                        .isNull();
        })) << "the countdown's ring";
        Shot(QStringLiteral("%1-countdown").arg(round));
        EXPECT_TRUE(program.WaitForLog("recording started", WAIT_MS, {}, 50, round));
        EXPECT_GE(counting.elapsed(), 2900) << "the countdown counts three seconds";
        EXPECT_TRUE(WaitFor([] { return ShownWindow("CountdownWindow").isNull(); }));

        QRect panel;
        EXPECT_TRUE(WaitFor([&] { return !(panel = ShownWindow("CaptureControlPanel")).isNull(); }));
        Shot(QStringLiteral("%1-capturing").arg(round));
        return panel;
    }

    // After 1.3 s of recording (the stop is taken from then on), a click on the control panel's red
    // stop button; waits until the program shows the editor.
    void StopByTheControlPanel(const QRect& panel)
    {
        QTest::qWait(1300);
        const QRect stop = AreaOfColour(RootShot(), panel, BUTTON_RED);
        ASSERT_FALSE(stop.isNull()) << "the stop button";
        const int stops = program.LogCount("the editor is shown");
        input.Click(Centre(stop));
        ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS, {}, 100, stops + 1));
    }

    // One file of `area`, H.264 and AAC, that FFmpeg decodes without a complaint, of frames of the
    // moving content there.
    static void ExpectOneRecordingOf(const QString& file, const QRect& area)
    {
        EXPECT_EQ(ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}), QString());
        const QString streams = ProgramUnderTest::Run(
            "ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0", file});
        EXPECT_EQ(streams.trimmed(), QStringLiteral("h264,%1,%2\naac").arg(area.width()).arg(area.height()));
        ExpectFramesOfTheMovingContent(file, area, Screen().size());
    }

    MovingContent content{30};
    ProgramUnderTest program{LUMETRA_PROGRAM};
    UserInput input;
};
}
