#pragma once

#include <Korvel/RefCount.h>

#include <cstdint>
#include <limits>

namespace Korvel::Proc
{
// Value of an unset time stamp (FFmpeg's AV_NOPTS_VALUE).
constexpr std::int64_t NO_TIME_STAMP = std::numeric_limits<std::int64_t>::min();

// Base of every piece of media data: video frames, audio packets, encoded packets.
// Time stamp and duration are microseconds on the producer's time base.
//
// Cut operations remove a span of time from the data (pauses of a recording):
// - CutHead(d): the first d µs go: time stamp += d, duration -= d;
// - CutMiddle(offset, d): the span [offset, offset + d) from the time stamp goes: duration -= d;
// - CutTail(d): the last d µs go: duration -= d.
// Audio also drops the samples of the span (sample counts are round(µs * rate / 1e6)); video
// frames and encoded packets keep their content. Spans are clipped to the data: a cut never makes
// the duration negative, and a non-positive d changes nothing.
class IData : public virtual IRefCountable
{
public:
    ~IData() override = default;

    virtual std::int64_t GetTimeStamp() const = 0;
    virtual void SetTimeStamp(std::int64_t timeStamp) = 0;
    virtual std::int64_t GetDuration() const = 0;
    virtual void SetDuration(std::int64_t duration) = 0;

    virtual void CutHead(std::int64_t duration) = 0;
    virtual void CutMiddle(std::int64_t offset, std::int64_t duration) = 0;
    virtual void CutTail(std::int64_t duration) = 0;
};
}
