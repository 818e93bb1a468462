// The real program under X with PulseAudio, started as a desktop shortcut or a key binding starts
// it: a second start that names a preset hands it to the running program, which activates it as if
// it had been named at start, and the second start ends at once; a preset named at start never
// leaves the program without a window.

#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace
{
using Lumetra::Testing::ProgramUnderTest;

constexpr int WAIT_MS = 60000;

// True once a window with exactly this title (a window's title is its object name) is shown;
// false when none came within the time.
bool WaitForWindow(const QString& title)
{
    for (int looks = 0; looks < 300; ++looks)
    {
        if (!ProgramUnderTest::Run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

struct SecondStartCase
{
    const char* name;
    const char* preset;
    // What the running program logs once the preset has done its work.
    const char* evidence;
};

class SecondStart : public testing::TestWithParam<SecondStartCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_program.IsValid()); }

    // Starts the program again as a second process with the same home, which must end at once
    // with 0 and log nothing.
    void StartAgain(const QStringList& arguments)
    {
        QProcess second;
        second.setProcessEnvironment(m_program.Environment());
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(LUMETRA_PROGRAM, arguments);
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(second.readAll()), QString()) << "the second start does no work of its own";
    }

    ProgramUnderTest m_program{LUMETRA_PROGRAM};
};

TEST_P(SecondStart, HandsItsPresetToTheRunningProgram)
{
    const SecondStartCase& c = GetParam();
    ASSERT_TRUE(m_program.Start());
    ASSERT_TRUE(m_program.WaitForLog("Enter to main application loop")) << m_program.Log().toStdString();

    StartAgain({"--activate-preset", c.preset});
    const QString handed = QStringLiteral("another start of the program asks to show this one with: --activate-preset ") +
                           c.preset;
    ASSERT_TRUE(m_program.WaitForLog(handed, WAIT_MS)) << m_program.Log().toStdString();
    ASSERT_TRUE(m_program.WaitForLog(QStringLiteral("activating the capture preset \"%1\"").arg(c.preset), WAIT_MS));
    EXPECT_TRUE(m_program.WaitForLog(c.evidence, WAIT_MS)) << m_program.Log().toStdString();
    EXPECT_EQ(m_program.LogCount("Enter to main application loop"), 1) << "one program, one loop";
    EXPECT_TRUE(m_program.Terminate());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPreset, SecondStart,
    testing::Values(
        SecondStartCase{"ScreenshotFullscreen", "Screenshot-Fullscreen", "the editor is shown"},
        SecondStartCase{"ScreenshotRepeatLast", "Screenshot-RepeatLast", "the editor is shown"},
        SecondStartCase{"ScreenshotRepeatLastOrFullscreen", "Screenshot-RepeatLastOrFullscreen", "the editor is shown"},
        SecondStartCase{"RecordFullscreen", "Capture-FullscreenCapture", "recording started"},
        SecondStartCase{"RecordRepeatLastOrFullscreen", "Capture-RepeatLastCaptureOrFullscreen", "recording started"},
        // A fresh profile has no selected area: the primary screen is recorded.
        SecondStartCase{"RecordSilently", "Capture-SilentCapture", "recording started"},
        SecondStartCase{"RecordRegion", "Capture-RegionCapture", "the user selects the area"},
        SecondStartCase{"MainConfiguration", "Capture-MainConfiguration", "the user selects the area"},
        // A fresh profile has no last area: the default one is configured.
        SecondStartCase{"RepeatLastConfiguration", "Capture-RepeatLastConfiguration", "(640x360) is configured"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a preset the second start shows the running program, as a click on its Dock icon would.
TEST_F(SecondStart, WithoutAPresetItShowsTheRunningProgram)
{
    ASSERT_TRUE(m_program.Start());
    ASSERT_TRUE(m_program.WaitForLog("Enter to main application loop")) << m_program.Log().toStdString();
    StartAgain({});
    ASSERT_TRUE(m_program.WaitForLog("another start of the program asks to show this one", WAIT_MS));
    EXPECT_FALSE(m_program.Log().contains("activating the capture preset"));
    EXPECT_TRUE(WaitForWindow("Sidebar"));
    EXPECT_TRUE(m_program.Terminate());
}

// A fresh profile has no last recorded area: the preset that repeats it configures the default
// area instead of leaving an invisible program.
TEST_F(SecondStart, TheRepeatLastConfigurationOfAFreshProfileShowsTheDefaultArea)
{
    ASSERT_TRUE(m_program.Start({"--activate-preset", "Capture-RepeatLastConfiguration"}));
    ASSERT_TRUE(m_program.WaitForLog("(640x360) is configured")) << m_program.Log().toStdString();
    EXPECT_FALSE(m_program.Log().contains("did not start; starting the launcher"));
    EXPECT_TRUE(m_program.Terminate());
}

// A preset that cannot run (screen recording is refused) brings the launcher up.
TEST_F(SecondStart, APresetThatCannotRunAtStartShowsTheLauncher)
{
    m_program.Environment().insert("RV_NATIVE_PRIVACY", "5=1");
    ASSERT_TRUE(m_program.Start({"--activate-preset", "Capture-FullscreenCapture"}));
    ASSERT_TRUE(m_program.WaitForLog("Enter to main application loop")) << m_program.Log().toStdString();
    EXPECT_FALSE(m_program.Log().contains("recording started"));
    EXPECT_TRUE(WaitForWindow("Sidebar")) << m_program.Log().toStdString();
    EXPECT_TRUE(m_program.Terminate());
}
}
