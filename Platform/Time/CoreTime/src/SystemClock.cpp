/*
 * Reads the system clock in microseconds and converts between those and whole seconds.
 */
#include "Korvel/Time/SystemClock.h"

namespace Korvel::Time
{
IClock::time_point SystemClock::Now() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return time_point(std::chrono::duration_cast<duration>(sinceEpoch));
}

std::time_t SystemClock::ToTimeT(const time_point& timePoint) const
{
    // duration_cast would cut towards zero, turning -1.5 s into -1; floor gives -2.
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(timePoint.time_since_epoch()).count());
}

IClock::time_point SystemClock::FromTimeT(std::time_t seconds) const
{
    return time_point(std::chrono::seconds(seconds));
}
}
