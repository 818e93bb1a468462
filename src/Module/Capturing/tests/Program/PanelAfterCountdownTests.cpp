// The real program under openbox and PulseAudio as a user meets its control panel: a recording
// starts behind the countdown, and the panel's pause and close buttons, clicked the moment the
// recording has begun (while the stop still waits), act at once. What the program then shows and what it leaves on the
// disk are checked.

#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QRegularExpression>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using namespace Lumetra::Testing;

constexpr int WAIT_MS = 60000;
// The panel's stop button is red, the cross of its close button grey.
constexpr QRgb STOP_RED = 0xffe5484d;
constexpr QRgb CLOSE_CROSS = 0xffb9bcc2;
// The theme's default button of a box is blue.
constexpr QRgb DEFAULT_BUTTON = 0xff3d7bd9;

QPoint Centre(const QRect& rect)
{
    return QPoint(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
}

// Where the user finds the panel's buttons: the red stop button, the close button's cross right
// of it and the pause button one button's width left of it.
struct PanelButtons
{
    QPoint pause;
    QPoint stop;
    QPoint close;
    bool Found() const { return !stop.isNull() && !close.isNull(); }
};

PanelButtons ButtonsOf(const QRect& panel)
{
    const QImage shot = RootShot();
    PanelButtons buttons;
    const QRect stop = AreaOfColour(shot, panel, STOP_RED, 24, 4);
    if (stop.isNull())
        return buttons;
    const QRect cross =
        AreaOfColour(shot, QRect(QPoint(stop.right() + 3, panel.top()), panel.bottomRight()), CLOSE_CROSS, 16);
    if (cross.isNull())
        return buttons;
    buttons.stop = Centre(stop);
    buttons.close = Centre(cross);
    buttons.pause = QPoint(2 * buttons.stop.x() - buttons.close.x(), buttons.stop.y());
    return buttons;
}

class PanelAfterCountdown : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(input.Available()) << "the X server has the XTEST extension";
    }

    void TearDown() override
    {
        if (!HasFailure())
            return;
        std::cerr << "--- the program's log ---\n" << program.Log().toStdString() << std::endl;
        const QString shots = qEnvironmentVariable("LUMETRA_TEST_SHOTS");
        if (!shots.isEmpty())
            RootShot().save(shots + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }

    // Starts a recording of the screen behind the countdown (on, as it is by default); the
    // panel's buttons once it shows.
    PanelButtons StartRecordingAndWaitForThePanel()
    {
        if (!program.Start({"--activate-preset", "Capture-FullscreenCapture"}))
            return {};
        if (!program.WaitForLog("the control panel is shown at", WAIT_MS))
            return {};
        const QRegularExpression shown("the control panel is shown at (-?\\d+),(-?\\d+) \\((\\d+)x(\\d+)\\)");
        const QRegularExpressionMatch match = shown.match(program.Log());
        if (!match.hasMatch())
            return {};
        const QRect panel(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                          match.captured(4).toInt());
        // The engine starts 300 ms after the panel; the state takes pause and close from then on,
        // while the stop waits another second.
        if (!program.WaitForLog("recording started", WAIT_MS))
            return {};
        // The panel paints a moment after it is shown.
        PanelButtons buttons;
        const bool painted = QTest::qWaitFor(
            [&] {
                buttons = ButtonsOf(panel);
                return buttons.Found();
            },
            WAIT_MS);
        return painted ? buttons : PanelButtons{};
    }

    QImage Around(const QPoint& centre) const { return RootShot().copy(QRect(centre - QPoint(8, 8), QSize(17, 17))); }

    ProgramUnderTest program{QStringLiteral(LUMETRA_PROGRAM)};
    UserInput input;
};

// Pause the moment the recording has begun, resume, stop: the recording pauses at the first click (the
// button turns into the resume button), goes on at the second, and the stop leaves one whole file
// for the editor.
TEST_F(PanelAfterCountdown, PauseActsAtOnceAndTheStoppedFileIsWhole)
{
    const PanelButtons buttons = StartRecordingAndWaitForThePanel();
    ASSERT_TRUE(buttons.Found()) << program.Log().toStdString();
    const QImage pauseIcon = Around(buttons.pause);
    input.Click(buttons.pause);
    ASSERT_TRUE(program.WaitForLog("recording paused (reason 0)", WAIT_MS));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Around(buttons.pause) != pauseIcon; }, WAIT_MS))
        << "the pause button turns into the resume button";

    // The pointer stays over the button, which shows it: the icon is taken once it has settled.
    QImage resumeIcon = Around(buttons.pause);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage now = Around(buttons.pause);
            const bool settled = now == resumeIcon;
            resumeIcon = now;
            return settled;
        },
        WAIT_MS));
    input.Click(buttons.pause);
    ASSERT_TRUE(program.WaitForLog("recording resumed", WAIT_MS));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Around(buttons.pause) != resumeIcon; }, WAIT_MS))
        << "and back into the pause button";

    ASSERT_TRUE(program.WaitForLog("the recording can be stopped", WAIT_MS));
    ASSERT_TRUE(program.WaitForLog("recording stops with", WAIT_MS, [&] { input.Click(buttons.stop); }));
    ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS));
    const QStringList files = program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    const QString size = ProgramUnderTest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                           "stream=width,height", "-of", "csv=p=0", files.first()});
    EXPECT_EQ(size.trimmed(), QString("1920,1080")) << "the screen, readable to its end";
    EXPECT_TRUE(program.Terminate());
}

// Close the moment the recording has begun: the question comes up over a paused recording, and the user's
// "Delete" removes the recording from the disk and brings the launcher back.
TEST_F(PanelAfterCountdown, CloseActsAtOnceAndDeleteLeavesNoFile)
{
    const PanelButtons buttons = StartRecordingAndWaitForThePanel();
    ASSERT_TRUE(buttons.Found()) << program.Log().toStdString();
    input.Click(buttons.close);
    ASSERT_TRUE(program.WaitForLog("recording paused (reason 1)", WAIT_MS)) << "the question holds the recording";
    QRect remove;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            remove = AreaOfColour(RootShot(), QRect(0, 0, 1920, 1080), DEFAULT_BUTTON, 6, 8);
            return !remove.isNull();
        },
        WAIT_MS))
        << "the question with its Delete button";
    EXPECT_EQ(program.RecordedFiles().size(), 1) << "the recording is on the disk while the user decides";
    input.Click(Centre(remove));
    ASSERT_TRUE(program.WaitForLog("recording stops with", WAIT_MS));
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.RecordedFiles().isEmpty(); }, WAIT_MS))
        << program.RecordedFiles().join(", ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !ShownWindow("Sidebar").isNull(); }, WAIT_MS)) << "the launcher is back";
    EXPECT_FALSE(program.Log().contains("the editor is shown"));
    EXPECT_TRUE(program.Terminate());
}
}
