// Whole recordings under the test run's X server and PulseAudio server: moving screen content and
// a tone in the default sink, recorded through the capture controller into Matroska files and
// checked with ffprobe and ffmpeg.

#include "MediaCheck.h"
#include "RecordingRig.h"

#include "AudIOTesting/PulseTestServer.h"
#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>

#include <thread>

using namespace Korvel::Rv;
using Recording::Rig;

namespace
{
void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class RecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qgetenv("DISPLAY").isEmpty())
            GTEST_SKIP() << "needs an X server";
        if (!Korvel::AudIO::Testing::PulseTestServer::Instance().Available())
            GTEST_SKIP() << "needs the PulseAudio server of the test run";
        ASSERT_TRUE(Korvel::AudIO::Testing::PulseTestServer::Instance().WakeDefaultSink());
        ASSERT_TRUE(tone.Start(440.0, 0.5));
        ASSERT_TRUE(folder.isValid());
        Sleep(0.2); // the first frames of the moving content are on the screen
    }

    std::string PathOf(const std::string& name) const { return QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString(); }

    // Initialize, start, run for `seconds` (with an optional pause in the middle), stop.
    void Record(const std::string& file, const std::vector<Provider>& inputs, double seconds, double pause = 0.0)
    {
        rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(PathOf(file))), rig.settings, inputs,
                                   CaptureModeDefault);
        rig.controller->StartCapture();
        if (pause > 0.0)
        {
            Sleep((seconds - pause) / 2);
            rig.controller->PauseCapture(CapturePauseReasonUser);
            Sleep(pause);
            rig.controller->ResumeCapture();
            Sleep((seconds - pause) / 2);
        }
        else
        {
            Sleep(seconds);
        }
        rig.controller->StopCapture(CaptureStopReasonStop);
    }

    Lumetra::Testing::MovingContent content{60};
    Korvel::AudIO::Testing::TonePlayer tone;
    QTemporaryDir folder;
    Rig rig;
};
}

TEST_F(RecordingTest, ScreenAndSystemSoundIntoOneMatroskaFile)
{
    Record("Rec.mkv", {Rig::Screen(), Rig::SystemSound()}, 3.0);
    const auto probe = Recording::Probe(PathOf("Rec.mkv"));
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_EQ((std::vector<std::string>{"h264", "aac"}), Recording::Codecs(probe));
    EXPECT_NEAR(Recording::Duration(probe), 3.0, 0.2);
    EXPECT_NEAR(Recording::Packets(probe, "video"), 90, 6);
    EXPECT_EQ(Recording::Metadata(probe),
              R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen 1","scale_factor":1,"type":"video"},)"
              R"({"group":"primary","name":"System Audio","type":"audio"}],"version":"1.0"}})");
    const auto decoded = Recording::Decode(PathOf("Rec.mkv"));
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");
    EXPECT_TRUE(rig.errors.Errors().empty());
}

TEST_F(RecordingTest, PausedTimeIsCutOut)
{
    Record("Paused.mkv", {Rig::Screen(), Rig::SystemSound()}, 4.0, 1.0);
    const auto probe = Recording::Probe(PathOf("Paused.mkv"));
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_NEAR(Recording::Duration(probe), 3.0, 0.25);
    EXPECT_NEAR(Recording::Packets(probe, "video"), 90, 8);
}

TEST_F(RecordingTest, SeparateModeWritesOneFilePerGroup)
{
    Korvel::AudIO::Testing::SineSource microphone("lumetra_rec_mic", 880);
    ASSERT_TRUE(microphone.Loaded());
    rig.general->SetStreamsWriteMode(StreamsWriteModeSeparate);
    Record("Split.mkv", {Rig::Screen(), Rig::SystemSound(), Rig::Microphone(microphone.Name(), "Test Mic")}, 2.0);

    const auto primary = Recording::Probe(PathOf("Split.mkv"));
    EXPECT_EQ((std::vector<std::string>{"h264", "aac"}), Recording::Codecs(primary));
    EXPECT_EQ(Recording::Metadata(primary),
              R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen 1","scale_factor":1,"type":"video"},)"
              R"({"group":"primary","name":"System Audio","type":"audio"}],"version":"1.0"}})");
    const auto other = Recording::Probe(PathOf("Split_other.mkv"));
    EXPECT_EQ((std::vector<std::string>{"aac"}), Recording::Codecs(other));
    EXPECT_NEAR(Recording::Duration(other), 2.0, 0.3);
    EXPECT_EQ(Recording::Metadata(other),
              R"({"rvmp":{"stream_infos":[{"group":"other","name":"Test Mic","type":"audio"}],"version":"1.0"}})");
}

TEST_F(RecordingTest, MjpegAndVp8Recordings)
{
    const std::pair<std::shared_ptr<VideoCodecSettings>, std::string> codecs[] = {
        {std::make_shared<CodecSettingsMJpeg>(), "mjpeg"}, {std::make_shared<CodecSettingsVP8>(), "vp8"}};
    for (const auto& [codec, name] : codecs)
    {
        rig.settings.video.codec = codec;
        Record(name + ".mkv", {Rig::Screen(QRect(0, 0, 960, 540))}, 1.5);
        const auto probe = Recording::Probe(PathOf(name + ".mkv"));
        EXPECT_EQ((std::vector<std::string>{name}), Recording::Codecs(probe));
        EXPECT_NEAR(Recording::Duration(probe), 1.5, 0.2) << name;
        EXPECT_EQ(Recording::Decode(PathOf(name + ".mkv")).err, "") << name;
    }
}

TEST_F(RecordingTest, KilledRecorderLeavesAPlayableFile)
{
    QProcess recorder;
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder.start(RECORDING_PROBE, {QString::fromStdString(PathOf("Killed.mkv"))});
    ASSERT_TRUE(recorder.waitForReadyRead(20000));
    ASSERT_TRUE(recorder.readAllStandardOutput().contains("RECORDING"));
    Sleep(3.0);
    ::kill(static_cast<pid_t>(recorder.processId()), SIGKILL);
    ASSERT_TRUE(recorder.waitForFinished(10000));

    const auto decoded = Recording::Decode(PathOf("Killed.mkv"));
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_GE(Recording::DecodedVideoSeconds(PathOf("Killed.mkv")), 2.0);
}

TEST_F(RecordingTest, FullDiskIsReportedAndTheFileStaysPlayable)
{
    const QString mountPoint = QDir(folder.path()).filePath("small");
    QDir().mkpath(mountPoint);
    if (::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=600k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    auto codec = std::make_shared<CodecSettingsH264>();
    codec->SetBitrateMode(0);
    codec->SetBitrate(20000000);
    rig.settings.video.codec = codec;
    const std::string path = QDir(mountPoint).filePath("Full.mkv").toStdString();

    rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(path)), rig.settings,
                               {Rig::Screen(), Rig::SystemSound()}, CaptureModeDefault);
    rig.controller->StartCapture();
    for (int i = 0; i < 100 && rig.errors.Errors().empty(); ++i)
        Sleep(0.1);
    rig.controller->StopCapture(CaptureStopReasonStop);

    const auto errors = rig.errors.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().message, "No disk space left.");
    EXPECT_EQ(errors.front().code, 7); // the write-error group
    EXPECT_GT(Recording::DecodedVideoSeconds(path), 0.0);
    EXPECT_EQ(Recording::Decode(path).exitCode, 0);
    ::umount(mountPoint.toLocal8Bit().constData());
}
