// The program started as a new user starts it, as a process: a fresh HOME and XDG folders, the
// test script's X server and PulseAudio, a moving picture behind. Everything the tests do goes
// through the X server as a user's mouse and keyboard would (XTEST), and everything they check is
// what the screen shows, what the program logged and what it left in its settings and results.

#include "LauncherAcceptanceFixture.h"

#include <QDataStream>
#include <QPoint>
#include <QRegularExpression>

namespace
{
using namespace LauncherAcceptanceTesting;

// A new user sees the onboarding tutorial beside the sidebar; closed, the sidebar stands at the
// right edge, centred on the available area and sized by the theme.
TEST_F(LauncherAcceptance, ANewUserSeesTheSidebarAtTheRightEdgeBesideTheOnboardingTutorial)
{
    ASSERT_TRUE(program.Start());
    const QRect sidebar = WaitForSidebar();
    ASSERT_FALSE(sidebar.isNull());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(sidebar, QRect(area.right() + 1 - 76, area.top() + area.height() / 2 - 150, 76, 300));

    const QRect beside(sidebar.left() - 400, sidebar.top(), 400, sidebar.height());
    ASSERT_FALSE(WaitForColour(beside, TUTORIAL_BLUE).isNull()) << "the onboarding tutorial's button";
    Shot("new-user-onboarding");
    input.PressKeys({XK_Escape});
    ASSERT_TRUE(WaitFor([&] { return AreaOfColour(RootShot(), beside, TUTORIAL_BLUE).isNull(); }));

    const QRect record = RecordButton(sidebar);
    ASSERT_FALSE(record.isNull());
    const QImage shown = Shot("new-user-sidebar");
    EXPECT_TRUE(NearColour(shown.pixel(sidebar.right() - 2, sidebar.bottom() - 12), 0xff1d1f22))
        << "the sidebar's body";
}

// The record button's tooltip names the start/stop hotkey. Record button, a dragged area, the
// configuring panel's start, the countdown, the control panel's stop: one file of that area.
TEST_F(LauncherAcceptance, AnAreaRecordedFromTheSidebarIsOneFileOfThatArea)
{
    ASSERT_TRUE(program.SeedSettings(KNOWN_USER));
    ASSERT_TRUE(program.Start());
    const QRect sidebar = WaitForSidebar();
    ASSERT_FALSE(sidebar.isNull());
    Shot("1-sidebar");
    const QRect record = RecordButton(sidebar);
    ASSERT_FALSE(record.isNull());
    EXPECT_TRUE(RecordTooltipReads(record, "Recording (Ctrl+Shift+F10)"));

    const QRect area(200, 150, 640, 360);
    const QRect panel = RecordAreaFromTheSidebar(sidebar, area, 1);
    ASSERT_FALSE(panel.isNull()) << "the control panel";
    EXPECT_FALSE(panel.intersects(area));
    EXPECT_TRUE(area.adjusted(-60, -60, 60, 60).intersects(panel)) << "the control panel stands beside the area";
    StopByTheControlPanel(panel);
    ASSERT_EQ(BackFromTheEditor(), sidebar) << "the editor, then the sidebar returns";
    Shot("1-back");

    const QStringList files = program.RecordedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(program.Path("Videos/Lumetra/"))) << files.first().toStdString();
    ExpectOneRecordingOf(files.first(), area);

    const QString log = Log();
    EXPECT_TRUE(log.contains("Capture settings:\nArea: rect(200,150;640:360)"));
    EXPECT_TRUE(log.contains(QRegularExpression("CreateProject.*: " + QRegularExpression::escape(files.first()))))
        << "the project creation line";
    EXPECT_FALSE(log.contains(QRegularExpression("Editing7IModule.* is not available"))) << "the editor is there";
    EXPECT_FALSE(log.contains(QRegularExpression("(^|\n)[EF][0-9]{8} "))) << "no error line";
}

// A second recording in the same run, ended by the start/stop hotkey.
TEST_F(LauncherAcceptance, ASecondRecordingOfTheRunStopsByTheStartStopHotkey)
{
    ASSERT_TRUE(program.SeedSettings(KNOWN_USER));
    ASSERT_TRUE(program.Start());
    const QRect sidebar = WaitForSidebar();
    ASSERT_FALSE(sidebar.isNull());
    const QRect area(200, 150, 640, 360);
    const QRect panel = RecordAreaFromTheSidebar(sidebar, area, 1);
    ASSERT_FALSE(panel.isNull());
    StopByTheControlPanel(panel);
    ASSERT_EQ(BackFromTheEditor(), sidebar);

    ASSERT_FALSE(RecordAreaFromTheSidebar(sidebar, area, 2).isNull());
    QTest::qWait(1300); // recorded time: the stop is taken from 1.3 s on
    // Pressed until the stop is taken, never after: in the editor the hotkey would record again.
    ASSERT_TRUE(program.WaitForLog("recording stops with", WAIT_MS, [&] { PressStartStopHotkey(); }, 700, 2));
    ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS, {}, 100, 2));
    ASSERT_EQ(BackFromTheEditor(), sidebar);
    const QStringList files = program.RecordedFiles();
    ASSERT_EQ(files.size(), 2);
    ExpectOneRecordingOf(files.last(), area);
    EXPECT_FALSE(Log().contains(QRegularExpression("(^|\n)[EF][0-9]{8} "))) << "no error line";
}

// A sidebar left at the left edge comes back there. The close button hides it to the tray and
// stores Hidden; the tray's first entry brings it back Maximized. A restart keeps the edge, the
// place and the folded state; after an end with the sidebar hidden the next run shows it.
TEST_F(LauncherAcceptance, TheCloseButtonHidesToTheTrayAndRestartsKeepThePlaceButNeverStartHidden)
{
    SystemTray tray;
    ASSERT_TRUE(tray.Started(WAIT_MS)) << "trayer is one of the harness packages";
    ASSERT_TRUE(program.SeedSettings(KNOWN_USER));
    {
        QByteArray position;
        QDataStream stream(&position, QIODevice::WriteOnly);
        stream << QPoint(0, 200);
        QSettings store(program.SettingsPath(), QSettings::IniFormat);
        store.setValue("Rv/Sidebar/sidebar_position", position);
        store.setValue("Rv/Sidebar/sidebar_screen_edge", 1);
    }
    ASSERT_TRUE(program.Start());
    QRect sidebar = WaitForSidebar();
    ASSERT_EQ(sidebar, QRect(0, 200, 76, 300)) << "at the stored edge and place";
    const QPoint icon = tray.WaitForIcon(WAIT_MS);
    ASSERT_FALSE(icon.isNull()) << "the program's icon in the tray";

    const QPoint close = HoverCloseButton(sidebar);
    ASSERT_FALSE(close.isNull()) << "the close button, red under the pointer";
    input.Click(close);
    ASSERT_TRUE(WaitUntilSidebarHidden());
    EXPECT_TRUE(WaitFor([&] { return StoredSidebar("sidebar_ui_state") == 2; })) << "Hidden stored";

    // The first hide shows once where the program went: a tip above the tray icon.
    const QRect aboveTheTray(icon.x() - 400, icon.y() - 300, 800, 290);
    const QRect understood = WaitForColour(aboveTheTray, TUTORIAL_BLUE, 8, 6);
    Shot("tray-tip");
    ASSERT_FALSE(understood.isNull()) << "the tray tip's button";
    input.Click(Centre(understood));
    ASSERT_TRUE(WaitFor([&] { return AreaOfColour(RootShot(), aboveTheTray, TUTORIAL_BLUE).isNull(); }));

    // The tray menu's first entry shows the launcher's window.
    input.Click(icon, 3);
    ASSERT_FALSE(WaitForColour(QRect(icon.x(), icon.y() - 200, 300, 190), MENU_BACKGROUND, 2).isNull())
        << "the tray menu";
    Shot("tray-menu");
    input.PressKeys({XK_Down});
    input.PressKeys({XK_Return});
    ASSERT_EQ(WaitForSidebar(), sidebar) << "back at its place";
    EXPECT_TRUE(WaitFor([&] { return StoredSidebar("sidebar_ui_state") == 0; })) << "Maximized";

    // Folded.
    const QPoint fold = TailButton(QRect(sidebar.right() - 17, sidebar.top(), 18, sidebar.height()));
    ASSERT_FALSE(fold.isNull()) << "the tail's chevron";
    input.Click(fold);
    ASSERT_TRUE(WaitFor([&] { return StoredSidebar("sidebar_ui_state") == 1; })) << "Compacted";
    const QRect folded = WaitForSteadySidebar();
    Shot("folded");
    EXPECT_EQ(folded.size(), QSize(18, 64)) << "the tail alone, sized by the theme";
    EXPECT_EQ(folded.left(), 0);
    EXPECT_EQ(StoredSidebar("sidebar_screen_edge"), 1) << "Left";

    // The next run: the same edge, place and folded state.
    ASSERT_TRUE(program.Terminate());
    ASSERT_TRUE(WaitUntilSidebarHidden());
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(WaitForSteadySidebar(), folded);
    Shot("restarted-folded");

    // Unfolded and closed: the run ends with the sidebar hidden, yet the next one shows it.
    const QPoint unfold = TailButton(folded);
    ASSERT_FALSE(unfold.isNull());
    input.Click(unfold);
    ASSERT_TRUE(WaitFor([&] { return ShownWindow("Sidebar").width() > folded.width(); }));
    sidebar = WaitForSteadySidebar();
    EXPECT_EQ(sidebar, QRect(0, 200, 76, 300));
    const QPoint closeAgain = HoverCloseButton(sidebar);
    ASSERT_FALSE(closeAgain.isNull());
    input.Click(closeAgain);
    ASSERT_TRUE(WaitUntilSidebarHidden());
    ASSERT_TRUE(WaitFor([&] { return StoredSidebar("sidebar_ui_state") == 2; }));
    ASSERT_TRUE(program.Terminate());
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(WaitForSteadySidebar(), sidebar) << "shown as it last was while visible";
    EXPECT_EQ(StoredSidebar("sidebar_ui_state"), 0);
}

// The start/stop hotkey opens the recording module from the launcher; a fast-preset hotkey starts
// its preset only while the preset is available.
TEST_F(LauncherAcceptance, TheHotkeysOpenTheRecordingModuleAndStartOnlyAvailablePresets)
{
    ASSERT_TRUE(program.SeedSettings(KNOWN_USER + "Hotkey\\FastPreset\\Capture-FullscreenCapture=Ctrl+Shift+F5\n"
                                                  "Hotkey\\FastPreset\\Capture-RepeatLastConfiguration=Ctrl+Shift+F6\n"));
    ASSERT_TRUE(program.Start());
    const QRect sidebar = WaitForSidebar();
    ASSERT_FALSE(sidebar.isNull());

    // Nothing was recorded yet: repeating the last recording's area is not available.
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F6});
    QTest::qWait(1500);
    EXPECT_EQ(ShownWindow("Sidebar"), sidebar) << "the launcher stays";
    EXPECT_FALSE(Log().contains("Capture settings:"));

    // The full-screen preset is available: its hotkey records the screen until the start/stop hotkey.
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F5});
    ASSERT_TRUE(program.WaitForLog("Capture settings:", WAIT_MS));
    ASSERT_TRUE(program.WaitForLog("recording started", WAIT_MS));
    EXPECT_TRUE(Log().contains(QStringLiteral("Area: rect(0,0;%1:%2)").arg(Screen().width()).arg(Screen().height())));
    QTest::qWait(1300);
    ASSERT_TRUE(program.WaitForLog("recording stops with", WAIT_MS, [&] { PressStartStopHotkey(); }, 700));
    ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS));
    ASSERT_EQ(BackFromTheEditor(), sidebar);
    ASSERT_EQ(program.RecordedFiles().size(), 1);
    EXPECT_EQ(ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-i", program.RecordedFiles().first(), "-f", "null", "-"}),
              QString());

    // The start/stop hotkey opens the area selector; Escape leaves it for the launcher.
    PressStartStopHotkey();
    ASSERT_TRUE(WaitUntilSidebarHidden());
    EXPECT_TRUE(WaitForSelectorAt(QPoint(400, 300))) << "the selector";
    Shot("hotkey-selector");
    input.PressKeys({XK_Escape});
    ASSERT_EQ(WaitForSidebar(), sidebar);
}
}
