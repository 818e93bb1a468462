#include "ScreenFakes.h"

#include "Capture/Screen/MacVistrelSource.h"

#include "Native/Services.h"
#include "Native/Testing/FakeFrameGrabber.h"
#include "Native/Testing/FakeScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using namespace Korvel::Rv;
using Native::Testing::FakeFrameGrabber;
using Native::Testing::FakeScreens;

namespace
{
Native::ScreenInfo ScreenAt(std::uint32_t id, const QRect& geometry, double scale)
{
    Native::ScreenInfo screen;
    screen.displayId = id;
    screen.geometry = geometry;
    screen.backingScale = scale;
    return screen;
}

// Grabs whose size the test changes mid-run (as when the display changes resolution).
class ResizingGrabber : public Native::IFrameGrabber
{
public:
    explicit ResizingGrabber(std::shared_ptr<QSize> size) : m_size(std::move(size)) {}
    bool Begin(const QRect&) override { return true; }
    bool Grab(Native::FrameBuffer& frame) override
    {
        frame.width = m_size->width();
        frame.height = m_size->height();
        frame.bytesPerLine = frame.width * 4;
        frame.bytes.assign(std::size_t(frame.bytesPerLine) * frame.height, 0x5a);
        return true;
    }
    void End() override {}
    bool UsesSharedMemory() const override { return false; }

private:
    std::shared_ptr<QSize> m_size;
};

// A grab that takes time: the clock moves on while it runs.
class SlowGrabber : public Native::IFrameGrabber
{
public:
    explicit SlowGrabber(std::shared_ptr<ScreenFakes::ManualClock> clock) : m_clock(std::move(clock)) {}
    bool Begin(const QRect&) override { return true; }
    bool Grab(Native::FrameBuffer& frame) override
    {
        m_clock->Advance(20000);
        frame.width = 64;
        frame.height = 48;
        frame.bytesPerLine = frame.width * 4;
        frame.bytes.assign(std::size_t(frame.bytesPerLine) * frame.height, 0);
        return true;
    }
    void End() override {}
    bool UsesSharedMemory() const override { return false; }

private:
    std::shared_ptr<ScreenFakes::ManualClock> m_clock;
};

// Hands out its own memory as the frames' memory like a shared-memory grab: a free segment, or a
// new one when every segment is held by a frame. Counts what it made and what it ended.
struct SegmentLedger
{
    std::mutex mutex;
    std::vector<std::shared_ptr<std::uint8_t>> segments;
    std::set<std::thread::id> grabThreads;
    int begins = 0;
    int ends = 0;
    bool failBegin = false;
    // Runs once, as the next grab is ended (outside the ledger's lock).
    std::function<void()> whileEnding;

    std::size_t Made()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return segments.size();
    }
};

class SegmentGrabber : public Native::IFrameGrabber
{
public:
    static constexpr int kSide = 16; // frames are this small whatever the area: only the segments matter

    explicit SegmentGrabber(std::shared_ptr<SegmentLedger> ledger) : m_ledger(std::move(ledger)) {}
    ~SegmentGrabber() override { End(); }

    bool Begin(const QRect&) override
    {
        std::lock_guard<std::mutex> lock(m_ledger->mutex);
        ++m_ledger->begins;
        m_begun = !m_ledger->failBegin;
        return m_begun;
    }
    bool Grab(Native::FrameBuffer& frame) override
    {
        std::lock_guard<std::mutex> lock(m_ledger->mutex);
        m_ledger->grabThreads.insert(std::this_thread::get_id());
        auto& segments = m_ledger->segments;
        auto free = std::find_if(segments.begin(), segments.end(), [](const auto& s) { return s.use_count() == 1; });
        if (free == segments.end())
            free = segments.insert(segments.end(), std::shared_ptr<std::uint8_t>(new std::uint8_t[kSide * kSide * 4](),
                                                                                 std::default_delete<std::uint8_t[]>()));
        frame.width = frame.height = kSide;
        frame.bytesPerLine = kSide * 4;
        frame.shared = *free;
        return true;
    }
    void End() override
    {
        if (!m_begun)
            return;
        m_begun = false;
        if (const std::function<void()> hook = std::exchange(m_ledger->whileEnding, nullptr))
            hook();
        std::lock_guard<std::mutex> lock(m_ledger->mutex);
        ++m_ledger->ends;
        m_ledger->segments.clear();
    }
    bool UsesSharedMemory() const override { return true; }

private:
    std::shared_ptr<SegmentLedger> m_ledger;
    bool m_begun = false;
};

class GrabSource : public testing::Test
{
protected:
    void SetUp() override
    {
        Native::Services::SetScreens(screens);
        screens->SetScreens({ScreenAt(1, QRect(0, 0, 1440, 900), 2.0), ScreenAt(2, QRect(1440, 0, 1280, 1024), 1.0)});
        UseGrabber(1);
    }
    void TearDown() override { Native::Services::Reset(); }

    void UseGrabber(int scale, bool failing = false)
    {
        Native::Services::SetFrameGrabberFactory([scale, failing]() -> std::unique_ptr<Native::IFrameGrabber> {
            auto grabber = std::make_unique<FakeFrameGrabber>(scale);
            grabber->SetFailGrabs(failing);
            return grabber;
        });
    }

    std::shared_ptr<SegmentLedger> UseSegmentGrabber()
    {
        auto ledger = std::make_shared<SegmentLedger>();
        Native::Services::SetFrameGrabberFactory([ledger] { return std::make_unique<SegmentGrabber>(ledger); });
        return ledger;
    }

    boost::intrusive_ptr<MacVistrelSource> Configured(const QRect& area, double frameRate = 30.0)
    {
        boost::intrusive_ptr<MacVistrelSource> source = new MacVistrelSource(clock);
        CaptureSettings settings;
        settings.video.frameRate = frameRate;
        Provider provider;
        provider.type = Screen;
        provider.id = 1;
        provider.captureArea = area;
        source->SetSettings(settings, provider);
        return source;
    }

    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    std::shared_ptr<ScreenFakes::ManualClock> clock = std::make_shared<ScreenFakes::ManualClock>();
};
}

TEST_F(GrabSource, ScaleFactorIsTheSmallestOfTheScreensTheAreaTouches)
{
    struct Case
    {
        QRect area;
        double scale;
    };
    for (const Case& c : {Case{QRect(100, 100, 200, 200), 2.0}, Case{QRect(1400, 100, 200, 200), 1.0},
                          Case{QRect(1500, 100, 200, 200), 1.0}, Case{QRect(5000, 5000, 10, 10), 1.0}})
        EXPECT_EQ(Configured(c.area)->GetScaleFactor(), c.scale) << c.area.x();
}

TEST_F(GrabSource, FormatFollowsAreaScaleAndWholeFrameRate)
{
    const auto retina = Configured(QRect(0, 0, 1440, 900), 29.97)->GetFormatCodec();
    EXPECT_EQ(retina->GetFrameInfo(), (Korvel::Conf::FrameInfo{2880, 1800, 1, 1}));
    EXPECT_EQ(retina->GetFrameRate(), boost::rational<long long>(29, 1));
    EXPECT_EQ(retina->GetPixelFormat(), Korvel::PIX_FMT_BGR0);

    screens->SetScreens({ScreenAt(1, QRect(0, 0, 800, 600), 1.5)});
    EXPECT_EQ(Configured(QRect(10, 10, 101, 51))->GetFormatCodec()->GetFrameInfo(),
              (Korvel::Conf::FrameInfo{152, 77, 1, 1}));
    EXPECT_EQ(Configured(QRect(10, 10, 101, 51), 0.5)->GetFormatCodec()->GetFrameRate(), boost::rational<long long>(0, 1));
}

TEST_F(GrabSource, ReadsStampedFramesOnlyWhileCapturing)
{
    auto source = Configured(QRect(1500, 10, 64, 48));
    EXPECT_EQ(source->Read(), nullptr);
    EXPECT_EQ(source->GetDuration(), 0);

    source->StartCapture();
    EXPECT_TRUE(source->IsCapturing());
    clock->SetStamp(700000);
    const auto first = source->Read();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTimeStamp(), 700000);
    EXPECT_EQ(first->GetPixelFormat(), Korvel::PIX_FMT_BGR0);
    EXPECT_EQ(first->GetFrameInfo(), (Korvel::Conf::FrameInfo{64, 48, 1, 1}));
    EXPECT_EQ(source->GetDuration(), 0);
    // The fake's pattern: blue = (x + y) & 0xff.
    EXPECT_EQ(ScreenFakes::PixelAt(*first, 10, 7), qRgb(0, 0, 17));

    clock->SetStamp(740000);
    EXPECT_EQ(source->Read()->GetTimeStamp(), 740000);
    EXPECT_EQ(source->GetDuration(), 40000);

    source->StopCapture();
    EXPECT_EQ(source->Read(), nullptr);
    EXPECT_EQ(source->GetDuration(), 0);

    // A new run starts its duration again.
    source->StartCapture();
    clock->SetStamp(900000);
    source->Read();
    EXPECT_EQ(source->GetDuration(), 0);
}

// The pixels are the screen's as the grab was asked for. Stamped when a grab slowed by a busy
// machine came back, a frame lands in the next frame's slot, and one of the two is left out.
TEST_F(GrabSource, FramesCarryTheTimeTheirGrabWasAskedFor)
{
    Native::Services::SetFrameGrabberFactory([clock = clock] { return std::make_unique<SlowGrabber>(clock); });
    auto source = Configured(QRect(1500, 10, 64, 48));
    source->StartCapture();
    clock->SetStamp(700000);
    const auto frame = source->Read();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTimeStamp(), 700000);
}

TEST_F(GrabSource, HighDensityGrabsGiveFramesOfPixelSize)
{
    UseGrabber(2);
    auto source = Configured(QRect(0, 0, 1440, 900));
    source->StartCapture();
    EXPECT_EQ(source->Read()->GetFrameInfo(), (Korvel::Conf::FrameInfo{2880, 1800, 1, 1}));
}

TEST_F(GrabSource, FramesKeepTheFirstSizeOfTheRun)
{
    auto size = std::make_shared<QSize>(40, 30);
    Native::Services::SetFrameGrabberFactory([size] { return std::make_unique<ResizingGrabber>(size); });
    auto source = Configured(QRect(0, 0, 40, 30));
    source->StartCapture();
    EXPECT_EQ(source->Read()->GetFrameInfo().width, 40u);
    for (const QSize& other : {QSize(30, 20), QSize(64, 48)})
    {
        *size = other;
        const auto frame = source->Read();
        EXPECT_EQ(frame->GetFrameInfo(), (Korvel::Conf::FrameInfo{40, 30, 1, 1}));
        EXPECT_EQ(ScreenFakes::PixelAt(*frame, 0, 0), qRgb(0x5a, 0x5a, 0x5a));
        EXPECT_EQ(ScreenFakes::PixelAt(*frame, 39, 29), other.width() > 40 ? qRgb(0x5a, 0x5a, 0x5a) : qRgb(0, 0, 0));
    }
    source->StopCapture();
    source->StartCapture();
    EXPECT_EQ(source->Read()->GetFrameInfo().width, 64u) << "a new run takes the new size";
}

TEST_F(GrabSource, FailedGrabThrowsReadExceptionAndKeepsCapturing)
{
    UseGrabber(1, true);
    auto source = Configured(QRect(0, 0, 32, 32));
    source->StartCapture();
    try
    {
        source->Read();
        FAIL() << "no exception";
    }
    catch (const ICaptureSource::ReadException& e)
    {
        EXPECT_EQ(e.kind, ICaptureSource::KindVideo);
        EXPECT_EQ(Korvel::GetDescription(e), "Failed to make screenshot");
    }
    EXPECT_TRUE(source->IsCapturing());
    source->StopCapture();
}

TEST_F(GrabSource, FrameMemoryIsReusedOnceFramesAreReleased)
{
    auto source = Configured(QRect(0, 0, 320, 200));
    source->StartCapture();
    const std::uint8_t* first = nullptr;
    {
        auto frame = source->Read();
        first = frame->GetPlane(0).GetData();
    }
    auto again = source->Read();
    EXPECT_EQ(again->GetPlane(0).GetData(), first);
    auto whileHeld = source->Read();
    EXPECT_NE(whileHeld->GetPlane(0).GetData(), first);
}

TEST_F(GrabSource, CapturingOnAThreadThatEndsThenStoppingElsewhere)
{
    auto source = Configured(QRect(0, 0, 32, 32));
    source->StartCapture();
    std::thread([&] { EXPECT_NE(source->Read(), nullptr); }).join();
    source->StopCapture();
    source->StartCapture();
    EXPECT_NE(source->Read(), nullptr);
}

TEST_F(GrabSource, NullClockIsRefused)
{
    try
    {
        boost::intrusive_ptr<MacVistrelSource> source = new MacVistrelSource(nullptr);
        FAIL() << "no exception";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "NotNull can not initialized by null");
    }
}

// A 4K run at 30 fps keeps 4 frames in its queue (128 MB of them) and 4 outside it.
constexpr std::size_t kSegmentsOf4K = 8;
const QRect k4K(0, 0, 3840, 2160);

TEST_F(GrabSource, SetSettingsPreparesTheRunsSegmentsSoItsFirstGrabsMakeNone)
{
    const auto ledger = UseSegmentGrabber();
    auto source = Configured(k4K);
    EXPECT_EQ(ledger->Made(), kSegmentsOf4K) << "made and filled before the run starts";
    EXPECT_EQ(ledger->begins, 1);

    source->StartCapture();
    std::vector<boost::intrusive_ptr<Korvel::Proc::IDataVideo>> held;
    // The run grabs on its capture thread, over the grab prepared on another.
    std::thread([&] {
        for (std::size_t i = 0; i < kSegmentsOf4K; ++i)
            held.push_back(source->Read());
    }).join();
    EXPECT_EQ(ledger->Made(), kSegmentsOf4K) << "a run that fills its queue needs no new segment";
    EXPECT_EQ(ledger->begins, 1);
    EXPECT_EQ(ledger->grabThreads.size(), 2u);
    std::set<const std::uint8_t*> memory;
    for (const auto& frame : held)
        memory.insert(frame->GetPlane(0).GetData());
    EXPECT_EQ(memory.size(), kSegmentsOf4K);

    held.clear();
    source->StopCapture();
    EXPECT_EQ(ledger->ends, 1);
    EXPECT_EQ(ledger->Made(), 0u) << "stopping releases the segments";
}

// The encoder finishes the file once the capture thread's read ends the stream; letting the
// grab's segments go (munmap, the server's detach) must not hold that read up.
TEST_F(GrabSource, AStoppedRunsReadEndsWhileTheStopStillLetsTheGrabGo)
{
    const auto ledger = UseSegmentGrabber();
    auto source = Configured(k4K);
    source->StartCapture();
    std::thread([&] { EXPECT_NE(source->Read(), nullptr); }).join();

    std::future<boost::intrusive_ptr<Korvel::Proc::IDataVideo>> read;
    bool endedDuringTheRelease = false;
    ledger->whileEnding = [&] {
        read = std::async(std::launch::async, [&] { return source->Read(); });
        // Only a read that waits for the stop would take this long.
        endedDuringTheRelease = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    };
    source->StopCapture();
    ASSERT_TRUE(read.valid()) << "the stop ended no grab";
    EXPECT_TRUE(endedDuringTheRelease) << "the capture thread's read waited for the grab to be let go";
    EXPECT_EQ(read.get(), nullptr);
    EXPECT_EQ(ledger->ends, 1);
    EXPECT_EQ(ledger->Made(), 0u) << "stopping still releases the segments";
    source->StartCapture();
    std::thread([&] { EXPECT_NE(source->Read(), nullptr); }).join();
    EXPECT_EQ(ledger->begins, 2) << "the next run begins a grab of its own";
    source->StopCapture();
}

TEST_F(GrabSource, PreparedSegmentsAreReleasedWhenReplacedOrUnusedAndSizedByTheQueue)
{
    const auto ledger = UseSegmentGrabber();
    auto source = Configured(k4K);
    // Settings again (a new area) replace the prepared grab; a small area queues a second of
    // frames, of which only the first few are prepared.
    CaptureSettings settings;
    settings.video.frameRate = 30.0;
    Provider provider;
    provider.type = Screen;
    provider.captureArea = QRect(0, 0, 64, 48);
    source->SetSettings(settings, provider);
    EXPECT_EQ(ledger->ends, 1);
    EXPECT_EQ(ledger->Made(), 4u + 4u) << "a start fills the queue a few frames deep at most";

    // A source that goes without recording (as after a failed set-up) lets everything go.
    source.reset();
    EXPECT_EQ(ledger->ends, 2);
    EXPECT_EQ(ledger->Made(), 0u);
}

TEST_F(GrabSource, RunsAfterAFailedPreparationOrAStopBeginTheirOwnGrab)
{
    const auto ledger = UseSegmentGrabber();
    ledger->failBegin = true;
    auto source = Configured(k4K);
    EXPECT_EQ(ledger->Made(), 0u);
    source->StartCapture();
    EXPECT_THROW(source->Read(), ICaptureSource::ReadException);

    ledger->failBegin = false;
    EXPECT_NE(source->Read(), nullptr);
    source->StopCapture();
    source->StartCapture();
    EXPECT_NE(source->Read(), nullptr) << "a second run grabs without preparation";
    EXPECT_EQ(ledger->Made(), 1u);
    source->StopCapture();
}
