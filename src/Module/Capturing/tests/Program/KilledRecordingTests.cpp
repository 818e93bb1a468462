// The program as a user runs it (a temporary HOME, the full-screen preset from the command line,
// system sound on), killed with SIGKILL at a random moment of its recording ten times: every
// file it leaves plays to its last packet without a complaint from FFmpeg.

#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace
{
using namespace Lumetra::Testing;

constexpr int KILLS = 10;

TEST(KilledRecording, EveryFileLeftEndsOnItsLastWholePacket)
{
    MovingContent content(30); // a full screen that changes: packets of a size a user records
    ASSERT_TRUE(content.IsRunning());
    ProgramUnderTest program(LUMETRA_PROGRAM);
    ASSERT_TRUE(program.IsValid());
    ASSERT_TRUE(program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n"));

    const unsigned seed = std::random_device()();
    std::cout << "kill moments seed " << seed << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> recorded(0, 3000);
    for (int kill = 1; kill <= KILLS; ++kill)
    {
        ASSERT_TRUE(program.Start({"--activate-preset", "Capture-FullscreenCapture"}));
        ASSERT_TRUE(program.WaitForLog("recording started")) << program.Log().toStdString();
        const int after = recorded(random);
        QThread::msleep(static_cast<unsigned long>(after));
        program.Process().kill();
        ASSERT_TRUE(program.Process().waitForFinished(30000));
        const QStringList files = program.RecordedFiles();
        ASSERT_LE(files.size(), kill) << "one recording per run";
        std::cout << "killed " << after << " ms into recording " << kill << std::endl;
    }

    const QStringList files = program.RecordedFiles();
    EXPECT_GE(files.size(), KILLS - 1) << "the recordings left (one killed at its very start may have no file)";
    for (const QString& file : files)
    {
        const QString complaints = ProgramUnderTest::Run("ffmpeg", {"-nostdin", "-v", "warning", "-i", file, "-f", "null", "-"});
        EXPECT_FALSE(complaints.contains("File ended prematurely")) << file.toStdString() << ":\n" << complaints.toStdString();
        EXPECT_EQ(ProgramUnderTest::Run("ffmpeg", {"-nostdin", "-v", "error", "-i", file, "-f", "null", "-"}), QString())
            << file.toStdString();
    }
}
}
