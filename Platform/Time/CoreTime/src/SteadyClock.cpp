/*
 * Converts the standard steady clock's reading to microseconds, cutting off any finer fraction.
 */
#include "Korvel/Time/SteadyClock.h"

namespace Korvel::Time
{
IClock::time_point SteadyClock::Now() const
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return time_point(std::chrono::duration_cast<duration>(sinceEpoch));
}
}
