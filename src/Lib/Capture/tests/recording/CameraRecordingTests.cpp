// Recordings with the synthetic test camera: the camera picture laid over the screen where the
// picture-in-picture rectangle says, and the camera in a file of its own in separate mode.

#include "MediaCheck.h"
#include "RecordingRig.h"

#include "Capture/Graph/PipHelper.h"
#include "Common/DeviceMonitor.h"
#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "Lumetra/Testing/MovingContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDirIterator>

#include <thread>

using namespace Korvel::Rv;
using Recording::Rig;

namespace
{
class CameraRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qgetenv("DISPLAY").isEmpty())
            GTEST_SKIP() << "needs an X server";
        Korvel::CaptuRE::CaptureFactory::SetDeviceSourceForTests(nullptr);
        qputenv(Korvel::CaptuRE::kTestCameraVariable, "1");
        devices = std::make_shared<DeviceMonitor>();
        for (const auto& device : devices->AvailableDevices(Korvel::CaptuRE::kDeviceKindVideo))
            if (device->GetId() == Korvel::CaptuRE::kTestCameraId)
                camera = Provider(device);
        ASSERT_TRUE(camera.device) << "the test camera is not listed";
        rig.settings.web.enabled = true;
        rig.settings.web.resolution = QSize(1280, 720);
        rig.settings.web.fps = 30;
        rig.settings.web.size = 20;
        rig.settings.web.pos = PIPBottomRight;
    }
    // The camera's coming and going too: a test that fails half-way must not leave the next one
    // without its camera.
    void TearDown() override
    {
        qunsetenv(Korvel::CaptuRE::kTestCameraToggleVariable);
        qunsetenv(Korvel::CaptuRE::kTestCameraVariable);
    }

    std::string PathOf(const std::string& name) const
    {
        return QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    void Record(const std::string& file, const std::vector<Provider>& inputs, double seconds)
    {
        rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(PathOf(file))), rig.settings, inputs,
                                   CaptureModeDefault);
        rig.controller->StartCapture();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        rig.controller->StopCapture(CaptureStopReasonStop);
    }

    Lumetra::Testing::MovingContent content{60};
    QTemporaryDir folder;
    Rig rig;
    std::shared_ptr<DeviceMonitor> devices;
    Provider camera;
};

// Threads of this process now.
int ThreadCount()
{
    int count = 0;
    for (QDirIterator it("/proc/self/task", QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext(); it.next())
        ++count;
    return count;
}

bool IsMagenta(const QColor& colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() > 200;
}
}

TEST_F(CameraRecordingTest, CameraPictureSitsInThePictureInPictureRectangle)
{
    Record("Pip.mkv", {Rig::Screen(), camera}, 2.0);
    const auto probe = Recording::Probe(PathOf("Pip.mkv"));
    ASSERT_EQ((std::vector<std::string>{"h264"}), Recording::Codecs(probe)) << probe.dump();
    EXPECT_EQ(probe["streams"][0]["width"], 1920);

    const QRect rect = PipHelper::CalculatePipRect({1920, 1080}, {1280, 720}, 0.2, PIPBottomRight);
    ASSERT_EQ(rect, QRect(1536, 864, 384, 216));
    const QByteArray frame = Recording::FrameAt(PathOf("Pip.mkv"), 1.0);
    ASSERT_EQ(frame.size(), 1920 * 1080 * 3);
    EXPECT_TRUE(IsMagenta(Recording::PixelAt(frame, 1920, rect.center().x(), rect.center().y())))
        << "the camera's centre block is in the middle of the rectangle";
    // Just outside the rectangle the screen shows; inside its corner the camera's bars.
    EXPECT_FALSE(IsMagenta(Recording::PixelAt(frame, 1920, rect.left() - 40, rect.center().y())));
    EXPECT_FALSE(IsMagenta(Recording::PixelAt(frame, 1920, rect.center().x(), rect.top() - 40)));
    EXPECT_EQ(Recording::Metadata(probe),
              R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen 1+Lumetra Test Camera","scale_factor":1,)"
              R"("type":"video"}],"version":"1.0"}})");
}

TEST_F(CameraRecordingTest, SeparateModeWritesTheCameraIntoThePipFile)
{
    rig.general->SetStreamsWriteMode(StreamsWriteModeSeparate);
    rig.settings.web.pos = PIPTopLeft;
    rig.settings.web.size = 25;
    Record("Split.mkv", {Rig::Screen(), camera}, 1.5);
    const auto pip = Recording::Probe(PathOf("Split_pip.mkv"));
    ASSERT_EQ((std::vector<std::string>{"h264"}), Recording::Codecs(pip)) << pip.dump();
    EXPECT_EQ(pip["streams"][0]["width"], 1280);
    EXPECT_EQ(Recording::Metadata(pip),
              R"({"rvmp":{"stream_infos":[{"group":"pip","name":"Lumetra Test Camera","pip_position":"TopLeft",)"
              R"("pip_scale":0.25,"scale_factor":1,"type":"video"}],"version":"1.0"}})");
    EXPECT_EQ(Recording::Codecs(Recording::Probe(PathOf("Split.mkv"))), (std::vector<std::string>{"h264"}));
}

// The camera leaves half-way: the screen goes on being recorded to the end.
TEST_F(CameraRecordingTest, ScreenRecordingGoesOnWhenTheCameraLeaves)
{
    // The camera stays while the recording is set up, however long a busy machine takes for that
    // (preparing the screen grab alone can take seconds), and only then begins to leave and come
    // back every 1.2 s: it is gone within 1.2 s of the start. The second value replaces the first
    // in place, so the camera's thread always reads a whole one.
    qputenv(Korvel::CaptuRE::kTestCameraToggleVariable, "1000000");
    ASSERT_TRUE(Korvel::CaptuRE::IsTestCameraPresent());
    rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(PathOf("Gone.mkv"))), rig.settings,
                               {Rig::Screen(), camera}, CaptureModeDefault);
    rig.controller->StartCapture();
    qputenv(Korvel::CaptuRE::kTestCameraToggleVariable, "1.2");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    rig.controller->StopCapture(CaptureStopReasonStop);
    qunsetenv(Korvel::CaptuRE::kTestCameraToggleVariable);
    const auto probe = Recording::Probe(PathOf("Gone.mkv"));
    ASSERT_EQ((std::vector<std::string>{"h264"}), Recording::Codecs(probe)) << probe.dump();
    EXPECT_NEAR(Recording::Duration(probe), 3.0, 0.3);
}

// A recording whose set-up fails after the camera was opened (the container refuses the codec)
// lets go of everything: the camera stops streaming (its session thread ends), its preview entry
// leaves the registry, and a second recording with the camera works at once.
TEST_F(CameraRecordingTest, FailedInitializeReleasesTheCamera)
{
    rig.settings.video.codec = std::make_shared<CodecSettingsMJpeg>();
    const auto refused = [this](std::vector<Provider> inputs) {
        EXPECT_THROW(rig.controller->Initialize(std::make_shared<Project>(Korvel::ioPath(PathOf("Refused.mp4"))),
                                                rig.settings, inputs, CaptureModeDefault),
                     MediaCreator::UnsupportedCodecForContainerException);
    };
    refused({Rig::Screen()}); // whatever the process starts once and keeps is started now
    const int threads = ThreadCount();

    refused({Rig::Screen(), camera});
    EXPECT_TRUE(rig.controller->GetCaptureSourceRegistry().empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() > threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(ThreadCount(), threads) << "the camera session still runs";

    rig.settings.video.codec = std::make_shared<CodecSettingsH264>();
    Record("After.mkv", {Rig::Screen(), camera}, 1.0);
    EXPECT_EQ((std::vector<std::string>{"h264"}), Recording::Codecs(Recording::Probe(PathOf("After.mkv"))));
    EXPECT_TRUE(rig.errors.Errors().empty());
}
