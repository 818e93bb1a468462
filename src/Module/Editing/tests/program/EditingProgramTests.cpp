// The program as a user runs it, on a private desktop (Xvfb, openbox, PulseAudio) over a bar-code
// content that shows each frame's number: a full-screen recording stopped by the hotkey opens the
// editor; a cut made with the editor's keys and exported with Ctrl+S and Return gives an MP4 that
// holds exactly the kept frames, and with delete-after-conversion on the recording goes.

#include <Lumetra/Testing/BarCode.h>
#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <vector>

namespace
{
using Lumetra::Testing::BarCodeContent;
using Lumetra::Testing::MovingContent;
using Lumetra::Testing::ProgramUnderTest;

constexpr int FPS = 30;
constexpr int CODE_WIDTH = 640;
constexpr int CODE_HEIGHT = 360;

QString Tool(const QString& tool, const QStringList& arguments)
{
    return ProgramUnderTest::Run(tool, arguments).trimmed();
}

void Keys(const QStringList& keys)
{
    for (const QString& key : keys)
    {
        QProcess::execute("xdotool", {"key", "--clearmodifiers", key});
        QTest::qWait(120);
    }
}

// The X window whose title ends with " - <file>"; empty while there is none.
QString WindowShowing(const QString& file)
{
    return Tool("xdotool", {"search", "--onlyvisible", "--name", " - " + QRegularExpression::escape(file) + "$"})
        .section('\n', 0, 0);
}

// The frame numbers of every decoded picture of a file: the code in the screen's top left corner,
// the file's picture scaled to the screen first; -1 where a picture shows no code.
std::vector<long> FrameNumbers(const QString& file, const QSize& screen)
{
    QProcess decoder;
    const QString filter = QString("scale=%1:%2,crop=%3:%4:0:0").arg(screen.width()).arg(screen.height())
                               .arg(CODE_WIDTH).arg(CODE_HEIGHT);
    decoder.start("ffmpeg", {"-nostdin", "-v", "error", "-i", file, "-vf", filter, "-fps_mode", "passthrough",
                             "-pix_fmt", "gray", "-f", "rawvideo", "-"});
    decoder.waitForFinished(180000);
    const QByteArray raw = decoder.readAllStandardOutput();
    const int size = CODE_WIDTH * CODE_HEIGHT;
    std::vector<long> numbers;
    for (int at = 0; at + size <= raw.size(); at += size)
    {
        const auto number = Lumetra::Testing::BarCode::Read(reinterpret_cast<const std::uint8_t*>(raw.constData()) + at,
                                                            CODE_WIDTH, CODE_HEIGHT, CODE_WIDTH);
        numbers.push_back(number ? *number : -1);
    }
    return numbers;
}

// When each decoded picture of a file is shown, in seconds.
std::vector<double> PictureTimes(const QString& file)
{
    std::vector<double> times;
    for (const QString& line : Tool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                "frame=best_effort_timestamp_time", "-of", "csv=p=0", file})
                                   .split('\n', Qt::SkipEmptyParts))
        times.push_back(line.trimmed().toDouble());
    return times;
}

double Duration(const QString& file)
{
    return Tool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file}).toDouble();
}

class EditingProgram : public testing::Test
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "--- the program's log ---\n" << program.Log().toStdString() << std::endl;
    }

    bool WaitFor(const std::function<bool()>& condition, int timeoutMs, const std::function<void()>& meanwhile = {})
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition())
        {
            if (waited.elapsed() > timeoutMs || !program.IsRunning())
                return false;
            if (meanwhile)
                meanwhile();
            QTest::qWait(200);
        }
        return true;
    }

    ProgramUnderTest program{LUMETRA_PROGRAM};
};

TEST_F(EditingProgram, ARecordingOpensTheEditorWhoseKeyboardCutIsExportedWithoutTheRemovedFrames)
{
    ASSERT_TRUE(program.IsValid());
    ASSERT_TRUE(program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n"
                                     "Convertation\\DeleteProjectAfterConversion=true\n"
                                     "Hotkey\\FastPreset\\Capture-FullscreenCapture=Ctrl+Shift+F5\n"));
    BarCodeContent code;
    code.width = CODE_WIDTH;
    code.height = CODE_HEIGHT;
    code.onTop = true;
    MovingContent content(FPS, code);
    ASSERT_TRUE(content.IsRunning());
    const QSize screen = QGuiApplication::primaryScreen()->size();

    ASSERT_TRUE(program.Start({"--activate-preset", "Capture-FullscreenCapture"}));
    ASSERT_TRUE(program.WaitForLog("recording started"));
    QTest::qWait(6000);
    // Pressed until the stop is taken, never after: in the editor the hotkey would record again.
    ASSERT_TRUE(program.WaitForLog("recording stops with", 30000,
                                   [] { QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+shift+F10"}); },
                                   700));
    ASSERT_TRUE(program.WaitForLog("the editor is shown", 60000));
    const QStringList recorded = program.RecordedFiles("*.mkv");
    ASSERT_EQ(recorded.size(), 1);
    const QString recording = recorded.first();
    const QString recordingName = QFileInfo(recording).fileName();

    // The editor shows the new recording, the newest tile.
    QString window;
    ASSERT_TRUE(WaitFor([&] { return !(window = WindowShowing(recordingName)).isEmpty(); }, 20000))
        << Tool("xdotool", {"search", "--name", "."}).toStdString();
    const std::vector<long> source = FrameNumbers(recording, screen);
    ASSERT_GT(source.size(), 120u) << "frames recorded";
    const std::vector<double> sourceTimes = PictureTimes(recording);
    ASSERT_EQ(sourceTimes.size(), source.size());
    const double sourceDuration = Duration(recording);
    QProcess::execute("xdotool", {"windowactivate", "--sync", window});
    QTest::qWait(1500); // the player loads the file
    if (const QString shots = qEnvironmentVariable("LUMETRA_TEST_SHOTS"); !shots.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/editor-after-recording.png");

    // The playhead 1.5 s in, a cut around it, removed; then the export with the dialog's defaults.
    QStringList right;
    for (int i = 0; i < 15; ++i)
        right << "Right";
    Keys(right);
    Keys({"ctrl+x", "Delete"});
    QTest::qWait(500);

    // With the cut unsaved, a fast preset's hotkey asks first; cancelling keeps the editor.
    Keys({"ctrl+shift+F5"});
    ASSERT_TRUE(WaitFor([&] { return program.LogCount("leaving the current file: answer 2") == 1; }, 10000,
                        [] { QTest::qWait(800); Keys({"Escape"}); }))
        << "the unsaved-changes question, cancelled";
    EXPECT_EQ(program.LogCount("recording started"), 1) << "no recording started past the question";
    QProcess::execute("xdotool", {"windowactivate", "--sync", window});
    Keys({"ctrl+s"});
    QTest::qWait(1500);
    Keys({"Return"});

    // The export ends with its success page, which is closed; then the recording is removed.
    QStringList exported;
    ASSERT_TRUE(WaitFor([&] { return !QFile::exists(recording); }, 120000, [&] {
        exported = program.RecordedFiles("*.mp4");
        if (!exported.isEmpty())
            Keys({"Escape"});
    })) << "the recording is gone after the export";
    exported = program.RecordedFiles("*.mp4");
    ASSERT_EQ(exported.size(), 1);
    const QString output = exported.first();
    EXPECT_TRUE(WaitFor([&] { return !WindowShowing(QFileInfo(output).fileName()).isEmpty(); }, 20000))
        << "the export is the first tile now";

    EXPECT_EQ(Tool("ffmpeg", {"-v", "error", "-i", output, "-f", "null", "-"}), QString()) << "decodes to its end";
    const std::vector<long> frames = FrameNumbers(output, screen);
    ASSERT_GT(frames.size(), 60u);
    // The export shows the recording's pictures in their order (the export's steady frame rate
    // may repeat or skip single pictures of the recording) with one jump: over the cut. So no
    // removed picture shows.
    const auto indexOf = [&](long number) {
        return std::size_t(std::find(source.begin(), source.end(), number) - source.begin());
    };
    std::size_t jump = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        ASSERT_TRUE(std::find(source.begin(), source.end(), frames[i]) != source.end())
            << "picture " << i << " shows " << frames[i] << ", no frame of the recording";
        if (i == 0)
            continue;
        ASSERT_GE(frames[i], frames[i - 1]) << "in order at picture " << i;
        // Over pictures of the recording (the recording itself may lack a frame now and then).
        if (indexOf(frames[i]) - indexOf(frames[i - 1]) > 3)
        {
            EXPECT_EQ(jump, 0u) << "one cut only: at pictures " << jump << " and " << i;
            jump = i;
        }
    }
    ASSERT_GT(jump, 0u) << "the cut removed pictures";
    const long lastBefore = frames[jump - 1];
    const long firstAfter = frames[jump];
    EXPECT_GT(indexOf(lastBefore), 0u) << "the arrow keys moved the playhead, and the cut with it, into the recording";
    // The removed time: from the last picture shown before the cut to the first one after it, less
    // the one frame the first of them is shown for.
    const double removedSeconds = sourceTimes[indexOf(firstAfter)] - sourceTimes[indexOf(lastBefore)] - 1.0 / FPS;
    EXPECT_NEAR(removedSeconds, sourceDuration / 6, 0.25) << "a sixth of the timeline is cut";
    const double keptSeconds = sourceDuration - removedSeconds;
    std::cout << "recorded " << sourceDuration << " s, the cut from frame " << lastBefore << " to " << firstAfter
              << " removed " << removedSeconds << " s; exported " << Duration(output) << " s of " << keptSeconds
              << " s kept" << std::endl;
    EXPECT_NEAR(Duration(output), keptSeconds, 1.0 / FPS + 0.005) << "the kept length, one frame either way";
}
}
