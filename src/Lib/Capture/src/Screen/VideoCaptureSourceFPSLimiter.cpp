#include "Capture/Screen/VideoCaptureSourceFPSLimiter.h"

#include "Korvel/Core/Statistics.h"
#include "Korvel/NotNull.h"

#include <glog/logging.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace Korvel::Rv
{
struct VideoCaptureSourceFPSLimiter::Impl
{
    Impl(const std::shared_ptr<const ICaptureClock>& c, Sleeper s) : clock(c), sleeper(std::move(s))
    {
        if (!sleeper)
            sleeper = [this](std::chrono::microseconds wait) { SleepUnlessStopped(wait); };
    }

    // Waits for the frame's turn; a stop ends the wait at once, so that a stopping recording
    // does not wait out the rest of a frame interval.
    void SleepUnlessStopped(std::chrono::microseconds wait)
    {
        using Nanoseconds = std::chrono::nanoseconds;
        constexpr auto largest = std::numeric_limits<Nanoseconds::rep>::max() / 1000;
        std::unique_lock<std::mutex> lock(wakeMutex);
        if (wait.count() > largest)
            wake.wait(lock, [this] { return stopped; });
        else
            wake.wait_for(lock, wait, [this] { return stopped; });
    }

    void SetStopped(bool value)
    {
        {
            const std::lock_guard<std::mutex> lock(wakeMutex);
            stopped = value;
        }
        wake.notify_all();
    }

    Korvel::NotNull<std::shared_ptr<const ICaptureClock>> clock;
    Sleeper sleeper;
    double frameRate = 1.0;
    // Clock time of the last read's turn; 0 before the first frame.
    std::int64_t lastTimeStamp = 0;
    std::atomic<std::uint64_t> skipped{0};
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopped = false;
};

VideoCaptureSourceFPSLimiter::VideoCaptureSourceFPSLimiter(const boost::intrusive_ptr<IVideoCaptureSource>& inner,
                                                           const std::shared_ptr<const ICaptureClock>& clock,
                                                           Sleeper sleeper)
    : VideoSourceDecorator(inner), m_impl(new Impl(clock, std::move(sleeper)))
{
}

VideoCaptureSourceFPSLimiter::~VideoCaptureSourceFPSLimiter() = default;

std::int64_t VideoCaptureSourceFPSLimiter::FrameInterval(double frameRate)
{
    // Whole frames per second, as the recording's settings are read elsewhere (29.97 -> 29).
    if (!(frameRate >= 1.0))
        return 0;
    const double whole = std::trunc(std::min(frameRate, 1000000.0));
    return 1000000 / static_cast<std::int64_t>(whole);
}

void VideoCaptureSourceFPSLimiter::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    m_impl->frameRate = settings.video.frameRate;
    if (FrameInterval(m_impl->frameRate) == 0)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": frame rate " << m_impl->frameRate
                     << " is below 1 frame per second; frames are not paced";
    Inner()->SetSettings(settings, provider);
}

// Keeps a schedule of one read per frame interval and reads the next frame only when its turn
// has come, so the inner source grabs one fresh frame per interval. (Reading first and waiting
// after would hand out each frame late and grab the next one at once: two frames a few
// milliseconds apart in every interval. Waiting from the previous frame's time stamp would add
// the grab's own time to every interval.) A source late by more than one interval restarts the
// schedule instead of catching up with a burst; a stopped source is not waited for.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoCaptureSourceFPSLimiter::Read()
{
    const std::int64_t interval = FrameInterval(m_impl->frameRate);
    const std::int64_t now = m_impl->clock->GetCurrentTimeStamp().count();
    std::int64_t turn = now;
    if (m_impl->lastTimeStamp != 0 && interval > 0)
    {
        turn = m_impl->lastTimeStamp + interval;
        if (turn < now - interval)
        {
            m_impl->skipped += static_cast<std::uint64_t>((now - turn) / interval);
            turn = now;
        }
        else if (turn > now && Inner()->IsCapturing())
            m_impl->sleeper(std::chrono::microseconds(turn - now));
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Inner()->Read();
    if (!frame)
        return frame;
    m_impl->lastTimeStamp = turn;
    return frame;
}

void VideoCaptureSourceFPSLimiter::StartCapture()
{
    m_impl->SetStopped(false);
    Inner()->StartCapture();
}

void VideoCaptureSourceFPSLimiter::StopCapture()
{
    m_impl->SetStopped(true);
    Inner()->StopCapture();
    if (const std::uint64_t skipped = m_impl->skipped.load())
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << skipped << " frame slots missed by late grabs so far";
}

Korvel::Core::Property VideoCaptureSourceFPSLimiter::GetStatistic() const
{
    Korvel::Core::Property statistic = Inner()->GetStatistic();
    statistic.Add(Korvel::Core::MakeStatistics("Skipped", 0, m_impl->skipped.load()));
    return statistic;
}
}
