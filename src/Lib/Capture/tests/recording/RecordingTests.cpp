// Whole recordings under the test run's X server and PulseAudio server: moving screen content and
// a tone in the default sink, recorded through the capture controller into Matroska files and
// checked with ffprobe and ffmpeg.

#include "../LogCapture.h"
#include "MediaCheck.h"
#include "RecordingRig.h"

#include "AudIOTesting/PulseTestServer.h"
#include "Capture/CaptureSourceProxy.h"
#include "Korvel/ClientAPI/PresetStorage.h"
#include "Korvel/Rv/Converter/ConverterFactory.h"
#include "Korvel/Rv/Project/MixedProjectStreamsBuilder.h"
#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/RecorderLog.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <Lumetra/Testing/SmallFileSystem.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>

#include <functional>
#include <thread>

using namespace Korvel::Rv;
using Recording::Rig;

namespace
{
void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Polls the condition until it holds or `seconds` passed; whether it held.
bool WaitFor(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Sleep(0.02);
    }
    return true;
}

using Lumetra::Testing::SmallFileSystem;

// Swallows everything its chain delivers and ends when the chain ends: an input that is there and
// started but gives nothing, like a device that hangs.
class SilentLink : public CaptureSourceProxy<IAudioCaptureSource>
{
public:
    using CaptureSourceProxy<IAudioCaptureSource>::CaptureSourceProxy;
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override
    {
        while (m_inner->Read())
        {
        }
        return nullptr;
    }
};

// The real source factory, with the sound input of one uid silenced.
class SilencingSourceFactory : public ICaptureSourceFactory
{
public:
    SilencingSourceFactory(std::shared_ptr<ICaptureSourceFactory> real, std::string silencedUid)
        : m_real(std::move(real))
        , m_silencedUid(std::move(silencedUid))
    {
    }
    boost::intrusive_ptr<IAudioCaptureSource> CreateAudioCaptureSource(const Provider& provider,
                                                                       const Context& context) override
    {
        boost::intrusive_ptr<IAudioCaptureSource> source = m_real->CreateAudioCaptureSource(provider, context);
        if (provider.uid == m_silencedUid)
            return new SilentLink(source);
        return source;
    }
    boost::intrusive_ptr<IVideoCaptureSource> CreateVideoCaptureSource(const Provider& provider,
                                                                       const Context& context) override
    {
        return m_real->CreateVideoCaptureSource(provider, context);
    }

private:
    std::shared_ptr<ICaptureSourceFactory> m_real;
    std::string m_silencedUid;
};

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
        // Without it every recording would hold a still black screen and some tests (the full
        // disk) would wait for data that never comes.
        ASSERT_TRUE(content.IsRunning()) << "the moving content cannot reach the X server";
        ASSERT_TRUE(WaitFor([this] { return content.Painted() >= 3; }, 5.0)) << "the moving content does not paint";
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

// The frame slots the recording's rate limiter reports missed by late grabs, at its stop.
int MissedSlots(const LogCapture& log)
{
    const std::vector<std::string> lines = log.Lines("frame slots missed by late grabs");
    return lines.empty() ? 0 : Lumetra::Testing::MissedFrameSlots(QString::fromStdString(lines.back()));
}
}

TEST_F(RecordingTest, ScreenAndSystemSoundIntoOneMatroskaFile)
{
    const LogCapture log;
    Record("Rec.mkv", {Rig::Screen(), Rig::SystemSound()}, 3.0);
    const auto probe = Recording::Probe(PathOf("Rec.mkv"));
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_EQ((std::vector<std::string>{"h264", "aac"}), Recording::Codecs(probe));
    EXPECT_NEAR(Recording::Duration(probe), 3.0, 0.2);
    // Every slot of 30 a second has a picture or was missed by a late grab (an X server kept busy
    // by the full-screen content, a busy machine), and most have a picture.
    const int missed = MissedSlots(log);
    EXPECT_NEAR(Recording::Packets(probe, "video") + missed, 90, 6) << missed << " slots missed";
    EXPECT_GE(Recording::Packets(probe, "video"), 60);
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
    const LogCapture log;
    Record("Paused.mkv", {Rig::Screen(), Rig::SystemSound()}, 4.0, 1.0);
    const auto probe = Recording::Probe(PathOf("Paused.mkv"));
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_NEAR(Recording::Duration(probe), 3.0, 0.25);
    const int missed = MissedSlots(log);
    EXPECT_NEAR(Recording::Packets(probe, "video") + missed, 90, 8) << missed << " slots missed";
    EXPECT_GE(Recording::Packets(probe, "video"), 60);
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
    const SmallFileSystem small(mountPoint, "600k");
    if (!small.Mounted())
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
}

// A microphone that is there but delivers nothing: the observers hear about it, by name, a couple
// of seconds into the recording, and the file of the screen is still written and playable.
TEST_F(RecordingTest, AnInputThatDeliversNothingIsReportedByNameAndTheFileStaysPlayable)
{
    Korvel::AudIO::Testing::SineSource microphone("lumetra_rec_hung_mic", 660);
    ASSERT_TRUE(microphone.Loaded());
    Rig silenced([&microphone](std::shared_ptr<ICaptureSourceFactory> real) {
        return std::make_shared<SilencingSourceFactory>(std::move(real), microphone.Name());
    });
    silenced.controller->SetFirstDeliveryLimit(std::chrono::milliseconds(2000));
    silenced.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(PathOf("Hung.mkv"))), silenced.settings,
                                    {Rig::Screen(), Rig::Microphone(microphone.Name(), "Hung Mic")},
                                    CaptureModeDefault);
    const auto started = std::chrono::steady_clock::now();
    silenced.controller->StartCapture();
    const bool reported = WaitFor([&silenced] { return !silenced.errors.Errors().empty(); }, 10.0);
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Sleep(std::max(0.0, 3.0 - after)); // a few seconds of screen in the file
    silenced.controller->StopCapture(CaptureStopReasonStop);

    ASSERT_TRUE(reported);
    EXPECT_GE(after, 1.9);
    EXPECT_LT(after, 6.0);
    const auto errors = silenced.errors.Errors();
    ASSERT_EQ(1u, errors.size()) << silenced.errors.Descriptions().back();
    EXPECT_EQ(3, errors.front().code); // the audio device group
    EXPECT_EQ("The selected audio device is not working properly. Try unplugging and reconnecting the device or use a "
              "different device for recording audio.",
              errors.front().message);
    EXPECT_NE(std::string::npos, silenced.errors.Descriptions().front().find("\"Hung Mic\""))
        << silenced.errors.Descriptions().front();

    const auto decoded = Recording::Decode(PathOf("Hung.mkv"));
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_GT(Recording::DecodedVideoSeconds(PathOf("Hung.mkv")), 1.0);
}

// The recording's file is deleted while it is written: stopping reports that no file was left,
// never a success.
TEST_F(RecordingTest, AFileDeletedDuringTheRecordingFailsTheStop)
{
    const std::string path = PathOf("Deleted.mkv");
    rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(path)), rig.settings,
                               {Rig::Screen(QRect(0, 0, 640, 480)), Rig::SystemSound()}, CaptureModeDefault);
    rig.controller->StartCapture();
    ASSERT_TRUE(WaitFor([&path] { return QFileInfo(QString::fromStdString(path)).size() > 0; }, 10.0));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    Sleep(0.5);
    try
    {
        rig.controller->StopCapture(CaptureStopReasonStop);
        ADD_FAILURE() << "StopCapture reported success for a recording that left no file";
    }
    catch (const ICaptureInfo::WriteException&)
    {
        const ErrorInfo info = GetErrorInfoFromException(std::current_exception());
        EXPECT_EQ(7, info.code);
        EXPECT_EQ("Writing the recording to the file failed. The recording may be incomplete.", info.message);
    }
    EXPECT_FALSE(rig.controller->IsCapturing());
}

namespace
{
// The end of a conversion job run on the test's thread.
class QuietJobEvents : public IConversionJobEvents
{
public:
    void OnJobStarted() override {}
    void OnJobProgress(float) override {}
};

boost::intrusive_ptr<const Korvel::Conf::IPreset> MatroskaH264Preset()
{
    static const auto storage = [] {
        auto presets = Korvel::ClientAPI::PresetStorage::Create();
        presets->LoadPresets(Korvel::ioPath(Lumetra::Testing::TemporaryHome()) / "no-such-folder" / "Presets-utf8-vistrel.json",
                             Korvel::ioPath());
        return presets;
    }();
    return storage->GetPreset("mkv_h_264");
}
}

// Key frames at least every two seconds keep what a trimmed export encodes again small, at every
// frame rate; the export copies the rest and keeps the sound with the picture.
TEST_F(RecordingTest, KeyFramesAtMostTwoSecondsApartAndTrimsKeepTheSoundWithThePicture)
{
    constexpr std::int64_t S = 1000000;
    for (const int rate : {5, 10, 30})
    {
        SCOPED_TRACE(std::to_string(rate) + " fps");
        rig.settings.video.frameRate = rate;
        const std::string name = "Rate" + std::to_string(rate) + ".mkv";
        const LogCapture log;
        Record(name, {Rig::Screen(QRect(0, 0, 960, 540)), Rig::SystemSound()}, 5.0);
        const Recording::KeyFrames keys = Recording::KeyFramesOf(PathOf(name));
        ASSERT_FALSE(keys.times.empty());
        // The encoder counts pictures between key frames: a slot missed by a late grab leaves the
        // picture before it standing a frame longer, and the key frame comes that much later.
        const int missed = MissedSlots(log);
        const double longest = 2.0 + missed / double(rate) + 1e-3;
        for (std::size_t i = 1; i < keys.times.size(); ++i)
            EXPECT_LE(keys.times[i] - keys.times[i - 1], longest)
                << "after the key frame at " << keys.times[i - 1] << ", " << missed << " slots missed";
        EXPECT_LE(keys.end - keys.times.back(), longest) << missed << " slots missed";

        ConvertationContext context;
        context.source = PathOf(name);
        context.target = PathOf("Trimmed" + std::to_string(rate) + ".mkv");
        context.video.emplace();
        context.video->preset = MatroskaH264Preset();
        context.video->cuts = {{7 * S / 10, 21 * S / 10}, {33 * S / 10, 60 * S}};
        ConverterFactory factory(std::make_shared<MixedProjectStreamsBuilder>(), nullptr, nullptr);
        const std::unique_ptr<IConversionJob> job = factory.CreateVideoConversion(context);
        QuietJobEvents events;
        ASSERT_EQ(job->Run(events), IConverterObserver::Finished);
        EXPECT_EQ(job->GetAccelerationType(), 1) << "the recording was not copied";
        const Recording::KeyFrames picture = Recording::KeyFramesOf(context.target.utf8string(), "v:0");
        const Recording::KeyFrames sound = Recording::KeyFramesOf(context.target.utf8string(), "a:0");
        EXPECT_NEAR(sound.end, picture.end, 1.0 / rate);
        EXPECT_EQ(Recording::Decode(context.target.utf8string()).err, "");
    }
}
