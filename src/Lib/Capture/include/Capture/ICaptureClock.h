#pragma once

#include "Korvel/Time/IChronometer.h"

#include <chrono>
#include <utility>
#include <vector>

namespace Korvel::Rv
{
// The time base of one recording. Time stamps are the chronometer's (microseconds since its
// start); pauses are (begin, end) pairs of such time stamps, an end of 0 meaning still open.
class ICaptureClock : public virtual Korvel::Time::IChronometer
{
public:
    using Pause = std::pair<std::chrono::microseconds, std::chrono::microseconds>;
    using Pauses = std::vector<Pause>;

    ~ICaptureClock() override = default;

    time_point Now() const override = 0;
    std::chrono::microseconds GetCurrentTimeStamp() const override = 0;
    // The moment of the start, or Now() when not started.
    virtual time_point GetStartTime() const = 0;
    // Recorded time without pauses; 0 when not started.
    virtual std::chrono::microseconds GetDuration() const = 0;
    // Every pause in the order they were opened; the first is the time before the start.
    virtual Pauses GetAllPauses() const = 0;
    // The pauses that touch the span from `from` to `to`, unclipped; an open pause is returned
    // with end = `to`.
    virtual Pauses GetIntersectionPauses(std::chrono::microseconds from, std::chrono::microseconds to) const = 0;
};
}
