// The web-camera leaf over the synthetic test camera: its frames on the capture clock, its chain
// with the preview and a file written from it, and its departure seen by the capture monitor.

#include "Capture/Camera/VideoCameraCaptureSource.h"
#include "Capture/CaptureClock.h"
#include "Capture/CaptureMonitor.h"
#include "Capture/CaptureSourceCutter.h"
#include "Capture/CaptureSourceDurationCorrector.h"
#include "Capture/CaptureSourcePreview.h"
#include "Capture/Graph/EncoderFactory.h"

#include "Common/DeviceMonitor.h"
#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Core/DataInputFF.h"
#include "Korvel/Proc/SettingsParser.h"
#include "Korvel/Proc/StreamProcessor.h"
#include "Korvel/Time/Chronometer.h"
#include "MuxerFactory/MkvMuxerFactory.h"
#include "MuxerFactory/Testing/MediaCore.h"

#include <Lumetra/Testing/TestEnvironment.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <thread>

using Korvel::Rv::VideoCameraCaptureSource;
using namespace std::chrono_literals;

namespace
{
class TestCameraOn
{
public:
    explicit TestCameraOn(const char* toggle = nullptr)
    {
        Korvel::CaptuRE::CaptureFactory::SetDeviceSourceForTests(nullptr);
        qputenv(Korvel::CaptuRE::kTestCameraVariable, "1");
        if (toggle)
            qputenv(Korvel::CaptuRE::kTestCameraToggleVariable, toggle);
    }
    ~TestCameraOn()
    {
        qunsetenv(Korvel::CaptuRE::kTestCameraVariable);
        qunsetenv(Korvel::CaptuRE::kTestCameraToggleVariable);
    }
};

Korvel::Rv::Provider TestCameraInput(const Korvel::Rv::IDeviceMonitor& devices)
{
    for (const auto& device : devices.AvailableDevices(Korvel::CaptuRE::kDeviceKindVideo))
        if (device->GetId() == Korvel::CaptuRE::kTestCameraId)
            return Korvel::Rv::Provider(device);
    return {};
}

Korvel::Rv::CaptureSettings CameraSettings(QSize size, double fps)
{
    Korvel::Rv::CaptureSettings settings;
    settings.web.enabled = true;
    settings.web.resolution = size;
    settings.web.fps = fps;
    return settings;
}

bool ProcessEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Counts the frames the preview link shows, apart before and after the recording's start.
class PreviewCounter : public Korvel::Rv::VideoPreviewObserver
{
public:
    void OnPreviewFrame(const std::string&, const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override
    {
        if (frame)
            ++(recording ? during : before);
    }
    std::atomic<bool> recording{false};
    std::atomic<int> before{0};
    std::atomic<int> during{0};
};

// Packets of a written file and the earliest time stamp among them, read back by the media core.
struct FileContents
{
    int packets = 0;
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
};

FileContents ReadRecording(const std::string& path)
{
    FileContents contents;
    const auto parser = Korvel::Core::CoreManager::Instance().GetParserFactory()->CreateParser(
        Korvel::Core::DataInputFF::Create(Korvel::ioPath(path)), Korvel::Proc::SettingsParser());
    while (const auto packet = parser->ReadPacket())
    {
        ++contents.packets;
        contents.earliest = std::min(contents.earliest, packet->GetPts());
    }
    return contents;
}

class IdleTimer : public Korvel::Time::IDurationTimer
{
public:
    void Start(std::chrono::microseconds, Completion) override {}
    void Stop() override {}
    bool IsActive() const override { return false; }
};

class Disconnects : public Korvel::Rv::ICaptureMonitorObserver
{
public:
    void OnOverflowDrive() override {}
    void OnDeviceDisconnect(const std::vector<Korvel::Rv::Provider>&) override { ++count; }
    std::atomic<int> count{0};
};
}

TEST(TestCameraSource, RecordsTheTestPatternOnTheCaptureClock)
{
    TestCameraOn on;
    const auto devices = std::make_shared<Korvel::Rv::DeviceMonitor>();
    const Korvel::Rv::Provider camera = TestCameraInput(*devices);
    ASSERT_TRUE(camera.device);

    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    boost::intrusive_ptr<VideoCameraCaptureSource> source(new VideoCameraCaptureSource(clock));
    source->SetSettings(CameraSettings({1280, 720}, 30), camera);
    EXPECT_EQ(source->GetProvider().captureArea, QRect(0, 0, 1280, 720));
    clock->Start();
    source->StartCapture();

    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i < 5; ++i)
    {
        const auto frame = source->Read();
        ASSERT_TRUE(frame);
        const std::int64_t now = clock->GetCurrentTimeStamp().count();
        EXPECT_EQ(frame->GetPixelFormat(), Korvel::PIX_FMT_BGRA);
        EXPECT_EQ(frame->GetFrameInfo().width, 1280u);
        EXPECT_EQ(frame->GetFrameInfo().height, 720u);
        // Stamped on the capture clock at hand-over, 100 ms earlier; always growing.
        EXPECT_LE(frame->GetTimeStamp(), now - 100000);
        EXPECT_GT(frame->GetTimeStamp(), now - 100000 - 1000000);
        EXPECT_GT(frame->GetTimeStamp(), previous);
        previous = frame->GetTimeStamp();
        const std::uint8_t* centre = frame->GetPlane(0).GetOffsetPtr(640, 360);
        EXPECT_EQ(std::vector<int>(centre, centre + 4), (std::vector<int>{255, 0, 255, 255}));
    }
    EXPECT_GT(source->GetDuration(), 0);
    source->StopCapture();
    EXPECT_FALSE(source->Read());
    EXPECT_EQ(source->GetDuration(), 0);
}

TEST(TestCameraSource, TheCameraChainDeliversOnlyTheRecordingsTime)
{
    TestCameraOn on;
    const auto devices = std::make_shared<Korvel::Rv::DeviceMonitor>();
    const Korvel::Rv::Provider camera = TestCameraInput(*devices);
    ASSERT_TRUE(camera.device);

    // The web-camera chain: leaf, preview, cutter, duration corrector; no queue.
    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    boost::intrusive_ptr<Korvel::Rv::IVideoCaptureSource> chain = new VideoCameraCaptureSource(clock);
    chain = new Korvel::Rv::CaptureSourcePreview(chain, "WEBCAMERA");
    chain = new Korvel::Rv::CaptureSourceCutter<Korvel::Rv::IVideoCaptureSource>(chain, clock);
    chain = new Korvel::Rv::CaptureSourceDurationCorrector(chain);
    chain->SetSettings(CameraSettings({640, 480}, 30), camera);

    // The camera runs from SetSettings on; what it took before the start is never handed out.
    std::this_thread::sleep_for(300ms);
    clock->Start();
    chain->StartCapture();
    std::int64_t previous = -1;
    for (int i = 0; i < 6; ++i)
    {
        const auto frame = chain->Read();
        ASSERT_TRUE(frame);
        EXPECT_GE(frame->GetTimeStamp(), 0);
        EXPECT_LT(frame->GetTimeStamp(), 2000000);
        EXPECT_GT(frame->GetTimeStamp(), previous);
        EXPECT_GT(frame->GetDuration(), 0);
        previous = frame->GetTimeStamp();
    }
    chain->StopCapture();
    int left = 0;
    while (chain->Read())
        ++left;
    EXPECT_LE(left, 1); // the frame the duration corrector held back
}

// The camera chain is pulled into a file from before the recording starts, as a stream processor
// that starts early would: the preview link shows the camera's pictures at once, while the file
// holds only those of the recording.
TEST(TestCameraSource, PreviewShowsTheCameraBeforeTheRecordingButTheFileDoesNot)
{
    MuxerFactoryTesting::StartMediaCoreWithMuxer();
    TestCameraOn on;
    const auto devices = std::make_shared<Korvel::Rv::DeviceMonitor>();
    const Korvel::Rv::Provider camera = TestCameraInput(*devices);
    ASSERT_TRUE(camera.device);

    // The web-camera chain as the source factory builds it: leaf, preview, cutter, duration corrector.
    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    boost::intrusive_ptr<Korvel::Rv::IVideoCaptureSource> chain = new VideoCameraCaptureSource(clock);
    const boost::intrusive_ptr<Korvel::Rv::CaptureSourcePreview> preview =
        new Korvel::Rv::CaptureSourcePreview(chain, "WEBCAMERA");
    PreviewCounter counter;
    preview->RegisterEventHandler(&counter);
    chain = new Korvel::Rv::CaptureSourceCutter<Korvel::Rv::IVideoCaptureSource>(preview, clock);
    chain = new Korvel::Rv::CaptureSourceDurationCorrector(chain);
    Korvel::Rv::CaptureSettings settings = CameraSettings({640, 480}, 30);
    settings.video.codec = std::make_shared<Korvel::Rv::CodecSettingsH264>();
    chain->SetSettings(settings, camera);

    const auto folder = std::filesystem::path(Lumetra::Testing::TemporaryHome()) / "camera-preview";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "camera.mkv").string();
    std::filesystem::remove(path);
    const auto encoder = Korvel::Rv::EncoderFactory().CreateVideoEncoder(chain, *settings.video.codec);
    const auto muxer = Korvel::Rv::MkvMuxerFactory().CreateMuxer(path, "{}");
    const auto processor = Korvel::Proc::CreateStreamProcessor({encoder->GetOutputStream()}, muxer);
    processor->Start();

    EXPECT_TRUE(ProcessEventsUntil([&] { return counter.before >= 10; }, 10s)) << counter.before;
    counter.recording = true;
    clock->Start();
    chain->StartCapture();
    EXPECT_TRUE(ProcessEventsUntil([&] { return counter.during >= 15; }, 10s)) << counter.during;
    chain->StopCapture();
    processor->Stop();
    preview->UnregisterEventHandler(&counter);

    const FileContents file = ReadRecording(path);
    EXPECT_GT(file.packets, 0);
    EXPECT_LE(file.packets, counter.during) << counter.before << " pictures were taken before the start";
    EXPECT_GE(file.earliest, 0);
}

TEST(TestCameraSource, DepartureDuringARecordingReachesTheCaptureMonitor)
{
    // The camera comes and goes every two seconds: long enough for the recording to be set up
    // and read from while it is there, even on a busy machine under the sanitizers.
    constexpr auto period = 2s;
    TestCameraOn on("2");
    // Begin right after an arrival, so the recording has the whole present half-period.
    ASSERT_TRUE(ProcessEventsUntil([] { return !Korvel::CaptuRE::IsTestCameraPresent(); }, 2 * period + 1s));
    ASSERT_TRUE(ProcessEventsUntil([] { return Korvel::CaptuRE::IsTestCameraPresent(); }, period + 1s));

    const auto devices = std::make_shared<Korvel::Rv::DeviceMonitor>();
    const Korvel::Rv::Provider camera = TestCameraInput(*devices);
    ASSERT_TRUE(camera.device);
    Korvel::Rv::CaptureMonitor monitor(std::make_shared<IdleTimer>(), devices, 0,
                                       [](const Korvel::ioPath&) { return std::int64_t(1) << 40; });
    Disconnects disconnects;
    monitor.RegisterEventHandler(&disconnects);
    Korvel::Rv::Provider screen;
    screen.type = Korvel::Rv::Screen;
    screen.uid = "screen";
    monitor.StartMonitoring({screen, camera}, Korvel::ioPath("/tmp/recording.mkv"));

    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    boost::intrusive_ptr<VideoCameraCaptureSource> source(new VideoCameraCaptureSource(clock));
    source->SetSettings(CameraSettings({640, 480}, 30), camera);
    clock->Start();
    source->StartCapture();
    ASSERT_TRUE(source->Read());

    // The camera goes: the monitor tells its observers once, and the camera's stream ends.
    EXPECT_TRUE(ProcessEventsUntil([&] { return disconnects.count > 0; }, period + 1s));
    EXPECT_EQ(disconnects.count, 1);
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        while (source->Read())
            ;
        ended = true;
    });
    const bool endedInTime = ProcessEventsUntil([&] { return ended.load(); }, period + 1s);
    if (!endedInTime)
        source->StopCapture(); // unblocks the reader
    reader.join();
    EXPECT_TRUE(endedInTime);

    monitor.StopMonitoring();
    monitor.UnregisterEventHandler(&disconnects);
    source->StopCapture();
}
