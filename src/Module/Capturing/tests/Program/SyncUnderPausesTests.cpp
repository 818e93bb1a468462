// The program as a user runs it (a temporary HOME, the full-screen preset from the command line,
// system sound on) records a bar-code content that clicks through PulseAudio once every 30 of
// its frames, paused and resumed ten times by the pause hotkey (XTest). In the file every click
// is heard within one frame of the picture it was played with, relative to the first click (the
// content's own delay, from a paint to the sink, is measured for each click and left out), and the
// file lasts as long as the time recorded.

#include <Lumetra/Testing/ClickSync.h>
#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace
{
using namespace Lumetra::Testing;

// The recording's rate: one frame of it is the bound on sound against picture.
constexpr double FRAME_MS = 1000.0 / 30;
// The content paints off the recording's rate, so that the grabs fall on every part of its frames
// and the file's clock is known to a few milliseconds rather than to a frame.
constexpr int CONTENT_FPS = 27;
constexpr int CYCLES = 10;

// The time the program recorded, pauses left out, as it reports it when it stops; -1 when missing.
double SecondsRecorded(const QString& log)
{
    const QRegularExpressionMatch match = QRegularExpression("recording stops with (\\d+) us recorded").match(log);
    return match.hasMatch() ? match.captured(1).toDouble() / 1e6 : -1.0;
}

void Press(const QString& keys)
{
    QProcess::execute("xdotool", {"key", "--clearmodifiers", keys});
}

TEST(SyncUnderPauses, EveryClickStaysWithinAFrameOfItsPictureAcrossTenPauses)
{
    BarCodeContent code;
    code.x = 200;
    code.y = 150;
    code.onTop = true;
    code.clickEvery = 30;
    MovingContent content(CONTENT_FPS, code);
    ASSERT_TRUE(content.IsRunning());
    ASSERT_TRUE(content.SoundOpen()) << "a playback stream on the test's PulseAudio";

    ProgramUnderTest program(LUMETRA_PROGRAM);
    ASSERT_TRUE(program.IsValid());
    ASSERT_TRUE(program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n"));
    ASSERT_TRUE(program.Start({"--activate-preset", "Capture-FullscreenCapture"}));
    ASSERT_TRUE(program.WaitForLog("recording started")) << program.Log().toStdString();

    const unsigned seed = std::random_device()();
    std::cout << "pause intervals seed " << seed << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> running(700, 1300);
    std::uniform_int_distribution<int> paused(500, 900);
    for (int cycle = 1; cycle <= CYCLES; ++cycle)
    {
        QThread::msleep(static_cast<unsigned long>(running(random)));
        // Pressed again only when the program has not taken the press in 700 ms.
        ASSERT_TRUE(program.WaitForLog("recording paused", 30000, [] { Press("ctrl+shift+F9"); }, 700, cycle))
            << program.Log().toStdString();
        QThread::msleep(static_cast<unsigned long>(paused(random)));
        ASSERT_TRUE(program.WaitForLog("recording resumed", 30000, [] { Press("ctrl+shift+F9"); }, 700, cycle))
            << program.Log().toStdString();
    }
    QThread::msleep(1500);
    // Pressed until the stop is taken, never after: in the editor the hotkey would record again.
    ASSERT_TRUE(program.WaitForLog("recording stops with", 30000, [] { Press("ctrl+shift+F10"); }, 700))
        << program.Log().toStdString();
    ASSERT_TRUE(program.WaitForLog("the editor is shown", 60000)) << program.Log().toStdString();

    const QStringList files = program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << program.Log().toStdString();
    const RecordedTrack track = ReadRecordedTrack(files.first().toStdString(), code);
    ASSERT_TRUE(track.error.empty()) << track.error;
    const ClickSync sync =
        MeasureClickSync(track, [&](long frame) { return content.PaintTime(frame); }, content.Clicks());

    std::cout << "clicks heard " << track.onsets.size() << ", stretches " << sync.stretches.size() << ":";
    for (const RecordedStretch& stretch : sync.stretches)
        std::cout << " " << track.frames[stretch.first].pts << " s (" << stretch.end - stretch.first << " frames, "
                  << stretch.agreeing * 100 << "% on the content's clock)";
    std::cout << std::endl;
    for (const ClickOffset& click : sync.clicks)
        std::cout << "click of frame " << click.frame << " at " << click.onset << " s: " << click.absoluteMs
                  << " ms behind its picture, " << click.relativeMs << " ms against the first (measured to " << click.uncertaintyMs
                  << " ms, queued " << click.queuedMs << " ms after its paint, stream latency " << click.latencyMs
                  << " ms)" << std::endl;
    std::cout << "largest " << sync.largestRelativeMs() << " ms, median " << sync.medianRelativeMs()
              << " ms; file " << sync.fileSeconds << " s, pictures of the stretches " << sync.realSeconds
              << " s, time recorded " << SecondsRecorded(program.Log()) << " s" << std::endl;

    EXPECT_EQ(sync.stretches.size(), static_cast<std::size_t>(CYCLES + 1)) << "one stretch per resume";
    EXPECT_GE(sync.clicks.size(), 8u) << "clicks heard in the file";
    EXPECT_TRUE(sync.strays.empty()) << sync.strays.size() << " clicks heard that belong to no frame, first at "
                                     << (sync.strays.empty() ? 0.0 : sync.strays.front()) << " s";
    // Each stretch's clock is known from its pictures to a few milliseconds (the beat between the
    // content's rate and the recording's): that much is the measure's, not the recording's.
    for (const ClickOffset& click : sync.clicks)
        EXPECT_LE(std::abs(click.relativeMs), FRAME_MS + click.uncertaintyMs)
            << "the click of frame " << click.frame << " at " << click.onset << " s";
    // The stretches' pictures leave out up to a frame at every pause (the last picture before a
    // pause stands until the pause began): the program's own count of the unpaused time is the
    // measure. The container's duration also holds the sound encoder's padded last frame (1024
    // samples, under a frame).
    ASSERT_FALSE(track.frames.empty());
    const double picturesEnd = track.frames.back().pts + FRAME_MS / 1000;
    std::cout << "pictures " << track.frames.front().pts << " s to " << picturesEnd << " s, sound " << track.audioStart
              << " s to " << track.audioEnd << " s" << std::endl;
    // The file ends with the time recorded: its last picture stands until the stop, no longer
    // (one ending before the middle of its slot is left out), and the sound encoder's priming
    // does not move the streams later.
    EXPECT_NEAR(picturesEnd, SecondsRecorded(program.Log()), FRAME_MS / 1000)
        << "the pictures last as long as the time recorded";
    EXPECT_NEAR(track.duration, SecondsRecorded(program.Log()), FRAME_MS / 1000)
        << "the file lasts as long as the time recorded";
    EXPECT_LT(track.frames.front().pts, FRAME_MS / 1000) << "the pictures start with the file";
}
}
