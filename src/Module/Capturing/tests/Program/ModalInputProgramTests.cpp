// The real program as a user meets it, with input from outside the box in front: while a
// question of the program is open, the user presses the recording, pause and screenshot
// hotkeys and a stored schedule falls due. Nothing may act beneath the box: the process lives,
// no recording starts under it, and the user's click on one of its buttons decides. A schedule
// held by the box starts once the box is answered (unless the answer ends the program).
// Runs on a private desktop (Xvfb, openbox, PulseAudio).

#include <Lumetra/Testing/ClipboardPeer.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdint>
#include <functional>
#include <iostream>

namespace
{
using namespace Lumetra::Testing;

constexpr int WAIT_MS = 60000;
// The theme's buttons: the default button of a box is blue, every other one grey.
constexpr QRgb DEFAULT_BUTTON = 0xff3d7bd9;
constexpr QRgb OTHER_BUTTON = 0xff3a3d42;
// The area selector's lines.
constexpr QRgb SELECTOR_ORANGE = 0xfffbb84b;
// The title X shows for the program's windows without a title of their own.
const QString UNTITLED_WINDOW = QStringLiteral("Korvel Lumetra");
// The schedule falls due this long after the start: time enough for the program to start and
// the box to be opened on a loaded machine (checked: the program logs that the start waits).
constexpr int SECONDS_TO_DUE = 25;

QByteArray ScheduleSetting(const QDateTime& start, int seconds)
{
    QJsonObject record;
    record.insert("title", "Evening news");
    record.insert("start_us", static_cast<double>(start.toMSecsSinceEpoch()) * 1000.0);
    record.insert("duration_us", seconds * 1000000.0);
    record.insert("display", 0);
    record.insert("finish_action", 0);
    QByteArray quoted = QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact);
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "Scheduler\\Schedule=\"" + quoted + "\"\nScheduler\\SchedulerEnabled=true\n";
}

QPoint Centre(const QRect& rect)
{
    return QPoint(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
}

enum class Answer
{
    DefaultButton,
    OtherButton
};

enum class Outcome
{
    // The program ends at the user's word, cleanly.
    ProgramQuits,
    // The program goes on; the schedule held by the box records its two seconds.
    ScheduledRecordingAfterTheBox,
    // The user's own recording starts; the schedule falls due during it and is refused.
    UsersRecordingStarts,
};

// The program with the user's mouse and keyboard; its log is printed when a case fails.
template <typename Case>
class ProgramOnDesktop : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(input.Available()) << "the X server has the XTEST extension";
        input.Click(QPoint(5, 5));
    }

    void TearDown() override
    {
        if (this->HasFailure())
            std::cerr << "--- the program's log ---\n" << program.Log().toStdString() << std::endl;
    }

    ProgramUnderTest program{QStringLiteral(LUMETRA_PROGRAM)};
    UserInput input;
};

class ModalInputProgram;

struct ModalCase
{
    const char* name;
    // Opens the box as the user does.
    std::function<void(ModalInputProgram&)> open;
    // The button the user clicks.
    Answer answer;
    Outcome outcome;
};

class ModalInputProgram : public ProgramOnDesktop<ModalCase>
{
public:
    // The launcher's Quit (Ctrl+Q on the focused sidebar): with a schedule stored the program
    // asks whether to quit all the same.
    void QuitFromTheSidebar()
    {
        const QRect sidebar = ShownWindow("Sidebar");
        ASSERT_FALSE(sidebar.isNull());
        // The sidebar takes the focus by a click on its body, below its buttons.
        input.Click(QPoint(Centre(sidebar).x(), sidebar.bottom() - 6));
        QTest::qWait(300);
        input.PressKeys({XK_Control_L, XK_q});
    }

    // The full-screen preset's hotkey: with a schedule due soon the start asks first.
    void StartFullscreenByItsHotkey() { input.PressKeys({XK_Control_L, XK_Shift_L, XK_F7}); }

protected:

    // Waits for `condition` while the program runs; its last look.
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = WAIT_MS)
    {
        bool met = false;
        static_cast<void>(QTest::qWaitFor([&] { return (met = condition()) || !program.IsRunning(); }, timeoutMs));
        return met;
    }

    // The open box of the program: an untitled window showing a default button. `open` is
    // tried again every few seconds while no box shows (a key press before the window has
    // taken the focus is lost).
    QRect WaitForBox(const std::function<void()>& open = {})
    {
        QRect box;
        QElapsedTimer sinceOpen;
        if (open)
            open();
        sinceOpen.start();
        WaitFor([&] {
            if (open && sinceOpen.elapsed() > 5000)
            {
                open();
                sinceOpen.restart();
            }
            const QImage shot = RootShot();
            for (const QRect& window : ShownWindows(UNTITLED_WINDOW))
                if (!AreaOfColour(shot, window, DEFAULT_BUTTON, 6, 8).isNull())
                {
                    box = window;
                    return true;
                }
            return false;
        });
        return box;
    }

    // Clicks the box's button as the user does; false when it is not on the screen.
    bool ClickButton(const QRect& box, Answer answer)
    {
        const QRect button = AreaOfColour(RootShot(), box, answer == Answer::DefaultButton ? DEFAULT_BUTTON : OTHER_BUTTON,
                                          3, 8);
        if (button.isNull())
            return false;
        input.Click(Centre(button));
        return true;
    }

};

TEST_P(ModalInputProgram, HotkeysAndADueScheduleInsideTheBoxDoNothingAndTheClickedAnswerDecides)
{
    const ModalCase& c = GetParam();
    const QDateTime due = QDateTime::currentDateTime().addSecs(SECONDS_TO_DUE);
    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n\n[Settings]\n"
                                     "Hotkey\\FastPreset\\Capture-FullscreenCapture=Ctrl+Shift+F7\n" +
                                     ScheduleSetting(due, 2)));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitFor([] { return !ShownWindow("Sidebar").isNull(); })) << "the sidebar shows";
    QTest::qWait(1000);

    const QRect box = WaitForBox([&] { c.open(*this); });
    ASSERT_FALSE(box.isNull()) << "the box shows";

    // Inside the box's loop: the three hotkeys, and the schedule falls due.
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F10});
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F9});
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F8});
    // (A start that asks first has let go of the hotkeys' keys already: they reach the box.)
    ASSERT_TRUE(program.WaitForLog("\"Evening news\" waits until the open dialog or menu is closed", WAIT_MS))
        << "the schedule fell due while the box was open";
    EXPECT_EQ(WaitForBox(), box) << "the box is still the one in front";
    EXPECT_FALSE(program.Log().contains("recording started")) << "nothing records beneath the box";
    EXPECT_FALSE(program.Log().contains("the screens are frozen for a screenshot"));
    EXPECT_TRUE(program.IsRunning());

    ASSERT_TRUE(ClickButton(box, c.answer));
    switch (c.outcome)
    {
    case Outcome::ProgramQuits:
        ASSERT_TRUE(program.Process().waitForFinished(WAIT_MS));
        EXPECT_FALSE(program.Crashed());
        EXPECT_EQ(program.Process().exitCode(), 0);
        EXPECT_FALSE(program.Log().contains("recording started"));
        EXPECT_TRUE(program.RecordedFiles().isEmpty());
        return;
    case Outcome::ScheduledRecordingAfterTheBox:
        ASSERT_TRUE(program.WaitForLog("scheduled recording \"Evening news\" starts", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("recording started", WAIT_MS));
        break;
    case Outcome::UsersRecordingStarts:
        ASSERT_TRUE(program.WaitForLog("recording started", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("\"Evening news\" is refused", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("recording stops with", WAIT_MS,
                                       [this] { input.PressKeys({XK_Control_L, XK_Shift_L, XK_F10}); }, 3000));
        break;
    }
    // The one recording is whole and in the results folder; the program lives on in the editor.
    ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS));
    EXPECT_EQ(program.LogCount("recording started"), 1);
    const QStringList files = program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_EQ(ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(program.Terminate());
}

INSTANTIATE_TEST_SUITE_P(
    EveryBoxAndAnswer, ModalInputProgram,
    testing::Values(
        ModalCase{"QuitQuestionCancelled", [](ModalInputProgram& test) { test.QuitFromTheSidebar(); },
                  Answer::DefaultButton, Outcome::ScheduledRecordingAfterTheBox},
        ModalCase{"QuitQuestionConfirmed", [](ModalInputProgram& test) { test.QuitFromTheSidebar(); },
                  Answer::OtherButton, Outcome::ProgramQuits},
        ModalCase{"ScheduleSoonQuestionCancelled",
                  [](ModalInputProgram& test) { test.StartFullscreenByItsHotkey(); }, Answer::OtherButton,
                  Outcome::ScheduledRecordingAfterTheBox},
        ModalCase{"ScheduleSoonQuestionStarted", [](ModalInputProgram& test) { test.StartFullscreenByItsHotkey(); },
                  Answer::DefaultButton, Outcome::UsersRecordingStarts}),
    [](const testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

// A gesture cut short: the user starts dragging out an area and, with the button still held,
// ends the selection. The next selector opened by hotkey must take a drag as the first did.
struct GestureCase
{
    const char* name;
    // The hotkey that opens the selector the user cuts short.
    std::uint32_t openKey;
    // True once that selector is up.
    std::function<bool(ProgramUnderTest&, UserInput&)> shown;
    // Ends the selection while the button is held.
    std::function<void(UserInput&)> cut;
};

bool ScreenshotSelectorShown(ProgramUnderTest& program, UserInput&)
{
    return program.Log().contains("the screens are frozen for a screenshot");
}

// The recording selector's orange line through the pointer, left of it.
bool RecordingSelectorShown(ProgramUnderTest&, UserInput& input)
{
    const QPoint at(500, 400);
    input.Move(at);
    QTest::qWait(100);
    return !AreaOfColour(RootShot(), QRect(0, at.y(), at.x() - 20, 1), SELECTOR_ORANGE).isNull();
}

void PressEscape(UserInput& input)
{
    input.PressKeys({XK_Escape});
}

class InterruptedGestureProgram : public ProgramOnDesktop<GestureCase>
{
protected:

    Native::Testing::XTestInjector pointer;
};

TEST_P(InterruptedGestureProgram, TheNextSelectorTakesADragAndYieldsExactlyTheDraggedArea)
{
    const GestureCase& c = GetParam();
    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n"));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownWindow("Sidebar").isNull() || !program.IsRunning(); }, WAIT_MS));
    QTest::qWait(1000);

    input.PressKeys({XK_Control_L, XK_Shift_L, c.openKey});
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.shown(program, input) || !program.IsRunning(); }, WAIT_MS))
        << "the selector shows";
    QTest::qWait(800);
    // The drag begins and is cut short with the button still down; then the button comes up.
    pointer.MoveTo(200, 150);
    pointer.ButtonDown(1);
    for (int step = 1; step <= 10; ++step)
        pointer.MoveTo(200 + step * 30, 150 + step * 20);
    pointer.Sync();
    QTest::qWait(300);
    c.cut(input);
    QTest::qWait(1500);
    pointer.ButtonUp(1);
    pointer.Sync();
    QTest::qWait(800);

    // The next selector, by the screenshot hotkey, and a drag of 400 x 300 (the release pixel
    // counts in) copied to the clipboard.
    const int frozenBefore = program.LogCount("the screens are frozen for a screenshot");
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F8});
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS, {}, 100, frozenBefore + 1));
    QTest::qWait(800);
    input.Drag(QPoint(300, 200), QPoint(699, 499));
    QTest::qWait(800);
    const int closedBefore = program.LogCount("the screenshot module is closed");
    input.PressKeys({XK_Control_L, XK_c});
    ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS, {}, 100, closedBefore + 1))
        << "the selector took the drag and the copy";

    QTemporaryDir out;
    const QString pasted = out.filePath("pasted.png");
    ClipboardPeer peer({"read", "image/png", pasted});
    ASSERT_TRUE(peer.WaitForLine("done"));
    EXPECT_EQ(QImage(pasted).size(), QSize(400, 300));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(program.Terminate());
}

INSTANTIATE_TEST_SUITE_P(
    EveryCut, InterruptedGestureProgram,
    testing::Values(
        GestureCase{"EscapeInTheScreenshotSelector", XK_F8, ScreenshotSelectorShown, PressEscape},
        GestureCase{"EscapeInTheRecordingSelector", XK_F10, RecordingSelectorShown, PressEscape}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });
}
