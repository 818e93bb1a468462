#pragma once

#include "Korvel/Time/IClock.h"

#include <ctime>

namespace Korvel::Time
{
// The wall clock: Now() counts microseconds since the Unix epoch.
class ISystemClock : public virtual IClock
{
public:
    ~ISystemClock() override = default;
    // Whole seconds since the epoch, rounded down.
    virtual std::time_t ToTimeT(const time_point& timePoint) const = 0;
    virtual time_point FromTimeT(std::time_t seconds) const = 0;
};
}
