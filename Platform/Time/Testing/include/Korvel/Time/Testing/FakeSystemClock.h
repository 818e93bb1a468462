#pragma once

#include "Korvel/Time/SystemClock.h"

#include <chrono>
#include <ctime>

namespace Korvel::Time::Testing
{
// The wall clock at a time the test sets; it converts to and from time_t as the real one does.
class FakeSystemClock : public ISystemClock
{
public:
    explicit FakeSystemClock(time_point start = SystemClock().FromTimeT(1900000000)) : now(start) {}

    time_point Now() const override { return now; }
    std::time_t ToTimeT(const time_point& timePoint) const override { return m_real.ToTimeT(timePoint); }
    time_point FromTimeT(std::time_t seconds) const override { return m_real.FromTimeT(seconds); }

    void Advance(std::chrono::microseconds by) { now += by; }

    time_point now;

private:
    SystemClock m_real;
};
}
