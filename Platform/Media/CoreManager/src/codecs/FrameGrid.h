#pragma once

// The slots of a video encoder's frame grid (one slot a frame, counted in the time base of the
// frame rate) that pictures with time stamps in µs go into.

#include <Korvel/Proc/FFmpeg.h>

#include <cstdint>
#include <optional>

namespace Korvel::Core::Details
{
class FrameGrid
{
public:
    explicit FrameGrid(AVRational timeBase) : m_timeBase(timeBase) {}

    // The picture's slot on the grid; none when a picture before it already took that slot or the
    // picture ends (time stamp plus duration, µs) before the slot's middle. Pictures without a
    // time stamp (Proc::NO_TIME_STAMP) take the next slot.
    std::optional<std::int64_t> Next(std::int64_t timeStamp, std::int64_t duration);

    AVRational GetTimeBase() const { return m_timeBase; }

private:
    AVRational m_timeBase;
    std::int64_t m_lastPts = 0;
    bool m_anyFrame = false;
};
}
