/*
 * Measures elapsed time by subtracting the steady-clock reading taken at construction from a fresh
 * one.
 */
#include "Korvel/Time/Chronometer.h"

namespace Korvel::Time
{
Chronometer::Chronometer()
    : m_start(SteadyClock::Now())
{
}

IClock::time_point Chronometer::Now() const
{
    return SteadyClock::Now();
}

std::chrono::microseconds Chronometer::GetCurrentTimeStamp() const
{
    return Now() - m_start;
}
}
