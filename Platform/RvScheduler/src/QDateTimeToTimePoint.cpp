/*
 * Converts through time_t with the system clock's own conversion, so a fraction is dropped:
 * 12:00:00.750 becomes 12:00:00.
 */
#include "Korvel/Rv/Scheduler/QDateTimeToTimePoint.h"

#include "Korvel/Time/SystemClock.h"

namespace Korvel::Rv
{
Time::IClock::time_point QDateTimeToTimePoint(const QDateTime& dateTime)
{
    static const Time::SystemClock clock;
    if (!dateTime.isValid())
        return Time::IClock::time_point();
    return clock.FromTimeT(static_cast<std::time_t>(dateTime.toSecsSinceEpoch()));
}
}
