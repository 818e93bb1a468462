#pragma once

#include "Capture/ICaptureClock.h"

#include "Korvel/NotNull.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace Korvel::Rv
{
// First and last frame time stamps of a video source, and its frame rate. The time stamps
// may be read from any thread while the capture thread stamps frames.
class VideoSourceHelper
{
public:
    explicit VideoSourceHelper(const std::shared_ptr<ICaptureClock>& clock);

    // The clock's current time stamp (microseconds), remembered as the last one and, for the
    // first frame since Reset(), as the first one too.
    std::int64_t NextFrame();
    void InitializeOnFirstStart(const std::chrono::microseconds& start);
    // Last minus first time stamp.
    std::int64_t GetDuration() const;
    void Reset();

    int GetFrameRate() const { return m_frameRate; }
    void SetFrameRate(int frameRate) { m_frameRate = frameRate; }

private:
    Korvel::NotNull<std::shared_ptr<ICaptureClock>> m_clock;
    std::atomic<std::int64_t> m_first{0};
    std::atomic<std::int64_t> m_last{0};
    std::atomic<int> m_frameRate{1};
};
}
