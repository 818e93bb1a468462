#include "Capture/Screen/VideoSourceHelper.h"

namespace Korvel::Rv
{
VideoSourceHelper::VideoSourceHelper(const std::shared_ptr<ICaptureClock>& clock) : m_clock(clock) {}

std::int64_t VideoSourceHelper::NextFrame()
{
    const std::int64_t now = m_clock->GetCurrentTimeStamp().count();
    // In one step, so that a Reset on another thread is not undone by a stale first stamp.
    std::int64_t unset = 0;
    m_first.compare_exchange_strong(unset, now);
    m_last = now;
    return now;
}

void VideoSourceHelper::InitializeOnFirstStart(const std::chrono::microseconds& start)
{
    m_first = start.count();
    m_last = start.count();
}

std::int64_t VideoSourceHelper::GetDuration() const
{
    return m_last - m_first;
}

void VideoSourceHelper::Reset()
{
    m_first = 0;
    m_last = 0;
}
}
