// Runs the real program as a user would: a recording preset given on the command line records
// the screen with system sound; the start/stop hotkey, pressed through XTest, stops it; the file
// is checked with the FFmpeg tools. Each test has a fresh temporary HOME.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <Lumetra/Testing/PrivateHome.h>

#include <gtest/gtest.h>

#include <csignal>

namespace
{
constexpr int START_TIMEOUT_MS = 60000;

class RecordingProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.IsValid());
        m_environment = m_home.Environment();
        // System sound on, as a user switches it on in the settings.
        QDir(m_home.Path()).mkpath(".config/Korvel");
        QFile store(Path(".config/Korvel/Lumetra.ini"));
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n");
    }

    void TearDown() override
    {
        if (m_program && m_program->state() != QProcess::NotRunning)
        {
            m_program->kill();
            m_program->waitForFinished(5000);
        }
    }

    QString Path(const QString& relative) const { return m_home.Path(relative); }

    QString Log() const
    {
        QFile file(Path("lumetra.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Waits until the log holds the text, doing `meanwhile` between the looks.
    bool WaitForLog(const QString& text, int timeoutMs = START_TIMEOUT_MS, const std::function<void()>& meanwhile = {},
                    int intervalMs = 100)
    {
        for (int waited = 0; waited < timeoutMs; waited += intervalMs)
        {
            if (Log().contains(text))
                return true;
            if (meanwhile)
                meanwhile();
            QThread::msleep(intervalMs);
        }
        return false;
    }

    void StartProgram(const QStringList& arguments)
    {
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(m_environment);
        m_program->setStandardErrorFile(Path("lumetra.log"));
        m_program->setStandardOutputFile(QProcess::nullDevice());
        m_program->start(LUMETRA_PROGRAM, arguments);
        ASSERT_TRUE(m_program->waitForStarted(10000));
    }

    // The global hotkeys, pressed the way a keyboard would (XTest).
    static void PressStartStopHotkey() { Press("ctrl+shift+F10"); }
    static void PressPauseResumeHotkey() { Press("ctrl+shift+F9"); }
    static void Press(const QString& keys) { QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}); }

    QStringList RecordedFiles() const
    {
        QStringList files;
        QDirIterator it(m_home.Path(), {"*.mkv"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAll());
    }

    Lumetra::Testing::PrivateHome m_home;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_program;
};

TEST_F(RecordingProgram, FullscreenPresetRecordsUntilTheHotkeyAndReturnsToTheLauncher)
{
    StartProgram({"--activate-preset", "Capture-FullscreenCapture"});
    ASSERT_TRUE(WaitForLog("recording started")) << Log().toStdString();
    EXPECT_TRUE(Log().contains("Capture settings:")) << "the settings block of the start";

    // The hotkey works from 1.3 s into the recording on; it is pressed until the stop is seen.
    ASSERT_TRUE(WaitForLog("back to the launcher", 30000, [] { PressStartStopHotkey(); })) << Log().toStdString();
    EXPECT_EQ(m_program->state(), QProcess::Running) << "the program goes on with the launcher";

    const QStringList files = RecordedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString() << "\n" << Log().toStdString();
    const QString streams =
        Run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", files.first()});
    EXPECT_TRUE(streams.contains("video")) << streams.toStdString();
    EXPECT_TRUE(streams.contains("audio")) << streams.toStdString();
    const QString format =
        Run("ffprobe", {"-v", "error", "-show_entries", "format=format_name", "-of", "csv=p=0", files.first()});
    EXPECT_TRUE(format.contains("matroska")) << format.toStdString();
    EXPECT_EQ(Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());

    m_program->terminate();
    EXPECT_TRUE(m_program->waitForFinished(30000));
}
}

namespace
{
TEST_F(RecordingProgram, SigtermDuringARecordingFinishesTheFile)
{
    StartProgram({"--activate-preset", "Capture-FullscreenCapture"});
    ASSERT_TRUE(WaitForLog("recording started")) << Log().toStdString();
    QThread::msleep(1500); // some recorded time

    m_program->terminate();
    ASSERT_TRUE(m_program->waitForFinished(30000)) << Log().toStdString();
    EXPECT_TRUE(Log().contains("the recording is stopped and kept")) << Log().toStdString();

    const QStringList files = RecordedFiles();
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
    ASSERT_TRUE(WaitForLog("recording started")) << Log().toStdString();
    QElapsedTimer running;
    running.start();
    // Presses are spaced, so that a slow program never sees two of them before it logs the first.
    ASSERT_TRUE(WaitForLog("recording paused (reason 0)", 30000, [] { PressPauseResumeHotkey(); }, 700))
        << Log().toStdString();
    QThread::msleep(2500); // paused time
    ASSERT_TRUE(WaitForLog("recording resumed", 30000, [] { PressPauseResumeHotkey(); }, 700)) << Log().toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(WaitForLog("back to the launcher", 30000, [] { PressStartStopHotkey(); })) << Log().toStdString();
    const double wallSeconds = running.elapsed() / 1000.0;

    const QStringList files = RecordedFiles();
    ASSERT_EQ(files.size(), 1) << Log().toStdString();
    EXPECT_EQ(Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());
    const double duration =
        Run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", files.first()}).toDouble();
    EXPECT_GT(duration, 0.5);
    EXPECT_LT(duration, wallSeconds - 2.0) << "recorded " << duration << " s of " << wallSeconds << " s";
}
}
