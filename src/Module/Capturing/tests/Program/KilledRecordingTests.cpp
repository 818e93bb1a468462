// The program as a user runs it (a temporary HOME, the full-screen preset from the command line,
// system sound on), killed with SIGKILL at a random moment of its recording twenty times (within
// two seconds of its first packet reaching the file), then started once more: every file it left
// plays to its last packet without a complaint from FFmpeg. The muxer hands the file each cluster
// in one write, and a kill can still fall inside that write (the kernel ends a write between pages
// for a fatal signal); the next start cuts such a file back to its last whole cluster.

#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace
{
using namespace Lumetra::Testing;

constexpr int KILLS = 20;
// More than the Matroska header and track descriptions the file starts with.
constexpr qint64 HEADER_BYTES = 4096;

TEST(KilledRecording, EveryFileLeftEndsOnItsLastWholePacket)
{
    MovingContent content(30); // a full screen that changes: packets of a size a user records
    ASSERT_TRUE(content.IsRunning());
    ProgramUnderTest program(LUMETRA_PROGRAM);
    ASSERT_TRUE(program.IsValid());
    ASSERT_TRUE(program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\nUi\\ShowCountdownWindow=false\n"));

    const unsigned seed = std::random_device()();
    std::cout << "kill moments seed " << seed << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> recorded(0, 2000);
    for (int kill = 1; kill <= KILLS; ++kill)
    {
        QElapsedTimer starting;
        starting.start();
        ASSERT_TRUE(program.Start({"--activate-preset", "Capture-FullscreenCapture"}));
        // From the first packet in the file on: before it the file holds its header alone, as
        // the encoders have handed over nothing yet.
        ASSERT_TRUE(program.WaitForLog("recording started")) << program.Log().toStdString();
        bool packetsInFile = false;
        for (int waited = 0; waited < 20000 && !packetsInFile; waited += 20)
        {
            const QStringList left = program.RecordedFiles();
            packetsInFile = left.size() == kill && QFileInfo(left.last()).size() > HEADER_BYTES;
            if (!packetsInFile)
                QThread::msleep(20);
        }
        ASSERT_TRUE(packetsInFile) << "the recording's first packets reach its file";
        const int after = recorded(random);
        QThread::msleep(static_cast<unsigned long>(after));
        program.Process().kill();
        ASSERT_TRUE(program.Process().waitForFinished(30000));
        const QStringList files = program.RecordedFiles();
        ASSERT_LE(files.size(), kill) << "one recording per run";
        std::cout << "killed " << after << " ms into recording " << kill << " (started in "
                  << starting.elapsed() - after << " ms)" << std::endl;
    }

    // The killed recording is on record as unfinished; the start after the last kill mends what
    // that kill left, before the media core starts, and takes the record away.
    const QDir records(program.Path(QStringLiteral(".local/share/Lumetra/unfinished-recordings")));
    EXPECT_EQ(records.entryList({"*.recording"}, QDir::Files).size(), 1);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForLog("Core initialized")) << program.Log().toStdString();
    program.Process().kill();
    ASSERT_TRUE(program.Process().waitForFinished(30000));
    EXPECT_TRUE(records.entryList({"*.recording"}, QDir::Files).isEmpty());
    // Each run's log is kept as lumetra-<run>.log once the next one starts.
    const QString cutLine = QStringLiteral("left by a recording that ended without finishing it");
    int cutAtStart = program.LogCount(cutLine);
    for (int run = 2; run <= KILLS; ++run)
    {
        QFile log(program.Path(QStringLiteral("lumetra-%1.log").arg(run)));
        if (log.open(QIODevice::ReadOnly))
            cutAtStart += QString::fromUtf8(log.readAll()).count(cutLine);
    }
    std::cout << "files a later start cut back to their last whole cluster: " << cutAtStart << std::endl;

    const QStringList files = program.RecordedFiles();
    EXPECT_EQ(files.size(), KILLS);
    for (const QString& file : files)
    {
        const QString complaints = ProgramUnderTest::Run("ffmpeg", {"-nostdin", "-v", "error", "-i", file, "-f", "null", "-"});
        EXPECT_TRUE(complaints.isEmpty()) << "plays to its end: " << file.toStdString() << ":\n"
                                          << complaints.toStdString();
    }
}
}
