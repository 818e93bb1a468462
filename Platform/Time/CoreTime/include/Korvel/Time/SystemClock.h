/*
 * A stateless wall clock that also converts its microsecond time points to and from time_t, so
 * separate instances are interchangeable.
 */
#pragma once

#include "Korvel/Time/ISystemClock.h"

namespace Korvel::Time
{
// std::chrono::system_clock: microseconds since the Unix epoch.
class SystemClock : public ISystemClock
{
public:
    SystemClock() = default;
    ~SystemClock() override = default;
    time_point Now() const override;
    std::time_t ToTimeT(const time_point& timePoint) const override;
    time_point FromTimeT(std::time_t seconds) const override;
};
}
