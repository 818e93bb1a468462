// Runs the real program as a user would: a recording preset given on the command line records
// the screen with system sound; the start/stop hotkey, pressed through XTest, stops it; the file
// is checked with the FFmpeg tools. Each test has a fresh temporary HOME.

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <Lumetra/Testing/ProgramUnderTest.h>

#include <gtest/gtest.h>

namespace
{
using Lumetra::Testing::ProgramUnderTest;

class RecordingProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.IsValid());
        // System sound on, as a user switches it on in the settings.
        ASSERT_TRUE(m_program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n"));
    }

    void StartProgram(const QStringList& arguments) { ASSERT_TRUE(m_program.Start(arguments)); }
    QString Log() const { return m_program.Log(); }

    // The global hotkeys, pressed the way a keyboard would (XTest).
    static void PressStartStopHotkey() { Press("ctrl+shift+F10"); }
    static void PressPauseResumeHotkey() { Press("ctrl+shift+F9"); }
    static void Press(const QString& keys) { QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}); }
    static QString Run(const QString& program, const QStringList& arguments)
    {
        return ProgramUnderTest::Run(program, arguments);
    }

    ProgramUnderTest m_program{LUMETRA_PROGRAM};
};

TEST_F(RecordingProgram, FullscreenPresetRecordsUntilTheHotkeyAndOpensTheEditor)
{
    StartProgram({"--activate-preset", "Capture-FullscreenCapture"});
    ASSERT_TRUE(m_program.WaitForLog("recording started")) << Log().toStdString();
    EXPECT_TRUE(Log().contains("Capture settings:")) << "the settings block of the start";

    // The hotkey works from 1.3 s into the recording on; it is pressed until the stop is seen.
    ASSERT_TRUE(m_program.WaitForLog("recording stops with", 30000, [] { PressStartStopHotkey(); })) << Log().toStdString();
    ASSERT_TRUE(m_program.WaitForLog("the editor is shown", 60000)) << Log().toStdString();
    EXPECT_FALSE(Log().contains("back to the launcher")) << Log().toStdString();
    EXPECT_EQ(m_program.Process().state(), QProcess::Running) << "the program goes on with the editor";

    const QStringList files = m_program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString() << "\n" << Log().toStdString();
    const QString streams =
        Run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", files.first()});
    EXPECT_TRUE(streams.contains("video")) << streams.toStdString();
    EXPECT_TRUE(streams.contains("audio")) << streams.toStdString();
    const QString format =
        Run("ffprobe", {"-v", "error", "-show_entries", "format=format_name", "-of", "csv=p=0", files.first()});
    EXPECT_TRUE(format.contains("matroska")) << format.toStdString();
    EXPECT_EQ(Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());

    EXPECT_TRUE(m_program.Terminate());
}
}

namespace
{
TEST_F(RecordingProgram, SigtermDuringARecordingFinishesTheFile)
{
    StartProgram({"--activate-preset", "Capture-FullscreenCapture"});
    ASSERT_TRUE(m_program.WaitForLog("recording started")) << Log().toStdString();
    QThread::msleep(1500); // some recorded time

    ASSERT_TRUE(m_program.Terminate()) << Log().toStdString();
    EXPECT_TRUE(Log().contains("the recording is stopped and kept")) << Log().toStdString();

    const QStringList files = m_program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << Log().toStdString();
    EXPECT_EQ(Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());
    const double duration =
        Run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", files.first()}).toDouble();
    EXPECT_GT(duration, 1.0);
}
}

namespace
{
// Pause and resume by hotkey: the paused time is not in the file.
TEST_F(RecordingProgram, ThePausedTimeIsAbsentFromTheFile)
{
    StartProgram({"--activate-preset", "Capture-FullscreenCapture"});
    ASSERT_TRUE(m_program.WaitForLog("recording started")) << Log().toStdString();
    QElapsedTimer running;
    running.start();
    // Presses are spaced, so that a slow program never sees two of them before it logs the first.
    ASSERT_TRUE(m_program.WaitForLog("recording paused (reason 0)", 30000, [] { PressPauseResumeHotkey(); }, 700))
        << Log().toStdString();
    QThread::msleep(2500); // paused time
    ASSERT_TRUE(m_program.WaitForLog("recording resumed", 30000, [] { PressPauseResumeHotkey(); }, 700)) << Log().toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(m_program.WaitForLog("recording stops with", 30000, [] { PressStartStopHotkey(); })) << Log().toStdString();
    const double wallSeconds = running.elapsed() / 1000.0;
    ASSERT_TRUE(m_program.WaitForLog("the editor is shown", 60000)) << Log().toStdString();

    const QStringList files = m_program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << Log().toStdString();
    EXPECT_EQ(Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());
    const double duration =
        Run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", files.first()}).toDouble();
    EXPECT_GT(duration, 0.5);
    EXPECT_LT(duration, wallSeconds - 2.0) << "recorded " << duration << " s of " << wallSeconds << " s";
}
}
