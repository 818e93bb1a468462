#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Korvel::Time
{
// A source of time points counted in microseconds. The class also serves as the clock type of
// Korvel::avTime, so it carries the member types of a standard chrono clock.
class IClock
{
public:
    using rep = std::int64_t;
    using period = std::micro;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<IClock, duration>;
    // Whether an implementation is steady depends on the implementation; see SteadyClock.
    static constexpr bool is_steady = false;

    virtual ~IClock() = default;
    virtual time_point Now() const = 0;
};
}

namespace Korvel
{
// The time unit of the media framework: a signed 64-bit count of microseconds of a clock.
using avTime = std::chrono::time_point<Time::IClock, std::chrono::microseconds>;
}
