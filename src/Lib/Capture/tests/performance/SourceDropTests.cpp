// Frames the screen chain drops when the machine cannot keep up: the queue's bound follows the
// frame size, and both the frames the queue drops for a slow encoder and the frame slots a late
// grab misses are counted in the chain's statistics.

#include "Fakes.h"
#include "screen/ScreenFakes.h"

#include "Capture/CaptureSourceQueue.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Screen/VideoCaptureSourceFPSLimiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
using Korvel::Rv::CaptureSourceFactory;

std::uint64_t CountOf(const Korvel::Core::Property& statistic, const std::string& name)
{
    for (const Korvel::Core::Property& item : statistic)
        if (item.GetName() == name)
            return static_cast<std::uint64_t>(item["count"].GetInt64());
    return 0;
}

std::uint64_t DroppedOf(const Korvel::Core::Property& statistic)
{
    return CountOf(statistic, "Dropped");
}
}

TEST(ScreenQueue, BoundIsASecondOfFramesWithinTheMemoryBudget)
{
    struct Case
    {
        double frameRate;
        QSize area;
        int bound;
    };
    const Case cases[] = {
        {30.0, {1280, 720}, 30},  // a second fits
        {60.0, {1280, 720}, 36},  // 128 MB of 3.7 MB frames
        {30.0, {1920, 1080}, 16}, // 128 MB of 8.3 MB frames
        {29.97, {1920, 1080}, 16},
        {30.0, {3840, 2160}, 4},  // 128 MB of 33 MB frames
        {30.0, {7680, 4320}, 2},  // at least two
        {1.0, {640, 480}, 2},
        {0.0, {0, 0}, 2},
        {std::nan(""), {1920, 1080}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureSourceFactory::ScreenQueueBound(c.frameRate, c.area), c.bound)
            << c.frameRate << " fps, " << c.area.width() << "x" << c.area.height();
}

TEST(ScreenQueue, FramesDroppedForASlowReaderAreCountedInTheStatistics)
{
    boost::intrusive_ptr<Fakes::VideoSource> source(new Fakes::VideoSource);
    for (int i = 0; i < 10; ++i)
        source->Script(Fakes::MakeFrame(i * 33333));
    boost::intrusive_ptr<Korvel::Rv::CaptureSourceQueue<Korvel::Rv::IVideoCaptureSource>> queue(
        new Korvel::Rv::CaptureSourceQueue<Korvel::Rv::IVideoCaptureSource>(source, 3));
    queue->StartCapture();

    // Nobody reads: the queue keeps its bound and one more, and drops the rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DroppedOf(queue->GetStatistic()) < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(DroppedOf(queue->GetStatistic()), 6u);

    int delivered = 0;
    std::int64_t last = -1;
    for (int i = 0; i < 4; ++i)
        if (const auto frame = queue->Read())
        {
            EXPECT_GT(frame->GetTimeStamp(), last);
            last = frame->GetTimeStamp();
            ++delivered;
        }
    EXPECT_EQ(delivered, 4);
    EXPECT_EQ(last, 9 * 33333); // the newest frame is kept
    queue->StopCapture();
    EXPECT_EQ(DroppedOf(queue->GetStatistic()), 6u);
}

TEST(FPSLimiter, FrameSlotsALateGrabMissedAreCountedAsSkipped)
{
    boost::intrusive_ptr<ScreenFakes::FakeVideoSource> inner(new ScreenFakes::FakeVideoSource(QRect(0, 0, 8, 8)));
    auto clock = std::make_shared<ScreenFakes::ManualClock>();
    boost::intrusive_ptr<Korvel::Rv::VideoCaptureSourceFPSLimiter> limiter(
        new Korvel::Rv::VideoCaptureSourceFPSLimiter(inner, clock, [](std::chrono::microseconds) {}));
    Korvel::Rv::CaptureSettings settings;
    settings.video.frameRate = 30.0;
    Korvel::Rv::Provider provider;
    provider.captureArea = QRect(0, 0, 8, 8);
    limiter->SetSettings(settings, provider);
    limiter->StartCapture();

    const auto readAt = [&](std::int64_t now) {
        inner->queued.push_back(ScreenFakes::MakeFrame(8, 8));
        clock->SetStamp(now);
        return limiter->Read() != nullptr;
    };
    ASSERT_TRUE(readAt(1000000));
    ASSERT_TRUE(readAt(1000000 + 33333));          // on time
    ASSERT_TRUE(readAt(1000000 + 2 * 33333 + 30000)); // late within an interval: caught up, nothing missed
    EXPECT_EQ(CountOf(limiter->GetStatistic(), "Skipped"), 0u);
    // The last turn was at 2 intervals; this grab comes at 8: the slots 3 to 7 were missed.
    ASSERT_TRUE(readAt(1000000 + 8 * 33333 + 10));
    EXPECT_EQ(CountOf(limiter->GetStatistic(), "Skipped"), 5u);
}
