#include "ScreenFakes.h"

#include "Capture/Screen/VideoCaptureSourceFPSLimiter.h"
#include "Capture/Screen/VideoCaptureSourceWithOddCrop.h"
#include "Capture/Screen/VideoCaptureSourceWithOverlayClearer.h"
#include "Capture/Screen/VideoCaptureSourceWithRetinaDownscale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Korvel::Rv;
using ScreenFakes::FakeVideoSource;
using ScreenFakes::MakeFrame;

namespace
{
CaptureSettings SettingsAt(double frameRate)
{
    CaptureSettings settings;
    settings.video.frameRate = frameRate;
    return settings;
}

Provider ProviderOf(const QRect& area)
{
    Provider provider;
    provider.type = Screen;
    provider.captureArea = area;
    return provider;
}
}

TEST(OddCrop, MakesFramesAndFormatEvenInPlace)
{
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{1367, 769, 1366, 768}, Case{1366, 768, 1366, 768}, Case{641, 480, 640, 480},
                          Case{1, 3, 1, 2}})
    {
        boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(QRect(0, 0, c.width, c.height));
        boost::intrusive_ptr<VideoCaptureSourceWithOddCrop> crop = new VideoCaptureSourceWithOddCrop(inner);
        const auto original = MakeFrame(c.width, c.height);
        const std::uint8_t* pixels = original->GetPlane(0).GetData();
        inner->queued.push_back(original);
        crop->StartCapture();

        const auto frame = crop->Read();
        ASSERT_EQ(frame.get(), original.get()) << "the frame itself, not a copy";
        EXPECT_EQ(frame->GetFrameInfo().width, std::uint32_t(c.expectedWidth));
        EXPECT_EQ(frame->GetFrameInfo().height, std::uint32_t(c.expectedHeight));
        EXPECT_EQ(frame->GetPlane(0).GetData(), pixels) << "cropped where it lies";
        const auto format = crop->GetFormatCodec()->GetFrameInfo();
        EXPECT_EQ(format.width, std::uint32_t(c.expectedWidth));
        EXPECT_EQ(format.height, std::uint32_t(c.expectedHeight));
    }
}

TEST(OddCrop, PassesTheEndOfTheStream)
{
    boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(QRect(0, 0, 10, 10));
    inner->endOfStream = true;
    boost::intrusive_ptr<VideoCaptureSourceWithOddCrop> crop = new VideoCaptureSourceWithOddCrop(inner);
    crop->StartCapture();
    EXPECT_EQ(crop->Read(), nullptr);
}

TEST(RetinaDownscale, ScalesWiderFramesToTheAreaAndPassesOthers)
{
    const QRect area(100, 50, 1440, 900);
    boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(area, 2.0);
    boost::intrusive_ptr<VideoCaptureSourceWithRetinaDownscale> downscale =
        new VideoCaptureSourceWithRetinaDownscale(inner);
    downscale->SetSettings(SettingsAt(30), ProviderOf(area));
    downscale->StartCapture();
    EXPECT_EQ(downscale->GetScaleFactor(), 1.0);
    const auto format = downscale->GetFormatCodec()->GetFrameInfo();
    EXPECT_EQ(format.width, 1440u);
    EXPECT_EQ(format.height, 900u);

    const auto wide = MakeFrame(2880, 1800, qRgb(10, 20, 30));
    const auto exact = MakeFrame(1440, 900);
    const auto narrow = MakeFrame(1000, 600);
    inner->queued = {wide, exact, narrow};

    const auto scaled = downscale->Read();
    EXPECT_EQ(scaled->GetFrameInfo().width, 1440u);
    EXPECT_EQ(scaled->GetFrameInfo().height, 900u);
    EXPECT_EQ(ScreenFakes::PixelAt(*scaled, 700, 450), qRgb(10, 20, 30));
    EXPECT_EQ(downscale->Read().get(), exact.get());
    const auto notEnlarged = downscale->Read();
    EXPECT_EQ(notEnlarged.get(), narrow.get());
    EXPECT_EQ(notEnlarged->GetFrameInfo().width, 1000u);
}

TEST(RetinaDownscale, WithoutResizerPassesEverythingThrough)
{
    const QRect area(0, 0, 1440, 900);
    boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(area, 2.0);
    boost::intrusive_ptr<VideoCaptureSourceWithRetinaDownscale> downscale =
        new VideoCaptureSourceWithRetinaDownscale(inner, nullptr);
    downscale->SetSettings(SettingsAt(30), ProviderOf(area));
    downscale->StartCapture();
    const auto wide = MakeFrame(2880, 1800);
    inner->queued = {wide};
    EXPECT_EQ(downscale->Read().get(), wide.get());
    EXPECT_EQ(downscale->GetFormatCodec()->GetFrameInfo().width, 2880u);
    EXPECT_EQ(downscale->GetScaleFactor(), 1.0);
}

TEST(FPSLimiter, IntervalFromWholeFramesPerSecond)
{
    EXPECT_EQ(VideoCaptureSourceFPSLimiter::FrameInterval(30.0), 33333);
    EXPECT_EQ(VideoCaptureSourceFPSLimiter::FrameInterval(29.97), 34482);
    EXPECT_EQ(VideoCaptureSourceFPSLimiter::FrameInterval(60.0), 16666);
    EXPECT_EQ(VideoCaptureSourceFPSLimiter::FrameInterval(1.0), 1000000);
    for (double unpaced : {0.99, 0.5, 0.0, -5.0, std::nan("")})
        EXPECT_EQ(VideoCaptureSourceFPSLimiter::FrameInterval(unpaced), 0) << unpaced;
}

namespace
{
struct Limited
{
    explicit Limited(double frameRate)
    {
        limiter = new VideoCaptureSourceFPSLimiter(inner, clock, [this](std::chrono::microseconds wait) {
            waits.push_back(wait.count());
        });
        limiter->SetSettings(SettingsAt(frameRate), ProviderOf(QRect(0, 0, 8, 8)));
        limiter->StartCapture();
    }

    // Reads a frame stamped `stamp` with the clock at `now`.
    void ReadAt(std::int64_t stamp, std::int64_t now)
    {
        auto frame = MakeFrame(8, 8);
        frame->SetTimeStamp(stamp);
        inner->queued.push_back(frame);
        clock->SetStamp(now);
        ASSERT_EQ(limiter->Read().get(), frame.get());
    }

    boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(QRect(0, 0, 8, 8));
    std::shared_ptr<ScreenFakes::ManualClock> clock = std::make_shared<ScreenFakes::ManualClock>();
    boost::intrusive_ptr<VideoCaptureSourceFPSLimiter> limiter;
    std::vector<std::int64_t> waits;
};
}

TEST(FPSLimiter, HoldsFramesBackToOneIntervalAfterThePrevious)
{
    Limited limited(30.0);
    limited.ReadAt(1000000, 1000000); // first frame: no wait
    EXPECT_TRUE(limited.waits.empty());
    limited.ReadAt(1010000, 1010000); // 10 ms later: wait for the rest of the interval
    ASSERT_EQ(limited.waits.size(), 1u);
    EXPECT_EQ(limited.waits[0], 1000000 + 33333 - 1010000);
    limited.ReadAt(1100000, 1100000); // the source is late: no wait
    EXPECT_EQ(limited.waits.size(), 1u);
    limited.ReadAt(1120000, 1133333); // exactly on time: no wait
    EXPECT_EQ(limited.waits.size(), 1u);
    EXPECT_EQ(limited.inner->reads, 4);
}

// A recording that stops while the grab waits for its next turn does not wait out the interval;
// a new run waits again.
TEST(FPSLimiter, AStopEndsTheWaitForTheNextTurn)
{
    boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(QRect(0, 0, 8, 8));
    auto clock = std::make_shared<ScreenFakes::ManualClock>();
    boost::intrusive_ptr<VideoCaptureSourceFPSLimiter> limiter = new VideoCaptureSourceFPSLimiter(inner, clock);
    limiter->SetSettings(SettingsAt(1.0), ProviderOf(QRect(0, 0, 8, 8)));
    const auto secondRead = [&](std::int64_t start) {
        limiter->StartCapture();
        clock->SetStamp(start);
        inner->queued.push_back(MakeFrame(8, 8));
        limiter->Read(); // the first frame goes at once; the next turn is a second later
        inner->queued.push_back(MakeFrame(8, 8));
        const auto begun = std::chrono::steady_clock::now();
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            limiter->StopCapture();
        });
        limiter->Read();
        stopper.join();
        return std::chrono::steady_clock::now() - begun;
    };
    EXPECT_LT(secondRead(1000000), std::chrono::milliseconds(500));
    EXPECT_GE(secondRead(5000000), std::chrono::milliseconds(45)) << "the next run waits for its turn again";
}

TEST(FPSLimiter, FrameRateBelowOneDeliversUnpaced)
{
    for (double frameRate : {0.5, 0.0})
    {
        Limited limited(frameRate);
        limited.ReadAt(1000000, 1000000);
        limited.ReadAt(1000001, 1000001);
        EXPECT_TRUE(limited.waits.empty()) << frameRate;
    }
}

TEST(FPSLimiter, StoppedSourceIsNotWaitedFor)
{
    Limited limited(30.0);
    limited.ReadAt(1000000, 1000000);
    limited.limiter->StopCapture();
    limited.inner->endOfStream = true;
    EXPECT_EQ(limited.limiter->Read(), nullptr);
    EXPECT_TRUE(limited.waits.empty());
}

namespace
{
class RecordingOverlayManager : public ICaptureOverlayManager
{
public:
    void RegisterOverlay(ICaptureOverlay*) override {}
    void UnregisterOverlay(ICaptureOverlay*) override {}
    void StartCapturing(const QRect& area, double scale) override
    {
        calls.push_back("start " + std::to_string(area.x()) + "," + std::to_string(area.y()) + " "
                        + std::to_string(area.width()) + "x" + std::to_string(area.height()) + " "
                        + std::to_string(scale));
    }
    void StopCapturing() override { calls.push_back("stop"); }
    void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override
    {
        calls.push_back(frame ? "clear frame" : "clear null");
    }
    void ClearFrame(QImage&) override { calls.push_back("clear image"); }

    std::vector<std::string> calls;
};
}

TEST(OverlayClearer, TellsTheManagerAboutCaptureAndEveryFrameIncludingTheEnd)
{
    auto manager = std::make_shared<RecordingOverlayManager>();
    boost::intrusive_ptr<FakeVideoSource> inner = new FakeVideoSource(QRect(10, 20, 300, 200), 2.0);
    boost::intrusive_ptr<VideoCaptureSourceWithOverlayClearer> clearer =
        new VideoCaptureSourceWithOverlayClearer(manager, inner);
    clearer->StartCapture();
    EXPECT_EQ(inner->starts, 1);
    EXPECT_NE(clearer->Read(), nullptr);
    inner->endOfStream = true;
    EXPECT_EQ(clearer->Read(), nullptr);
    clearer->StopCapture();
    EXPECT_EQ(inner->stops, 1);
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"start 10,20 300x200 2.000000", "clear frame", "clear null", "stop"}));

    EXPECT_THROW(VideoCaptureSourceWithOverlayClearer(nullptr, inner), std::logic_error);
}
