#pragma once

#include "Korvel/Time/IClock.h"

namespace Korvel::Time
{
// std::chrono::steady_clock in microseconds; never goes back.
class SteadyClock : public virtual IClock
{
public:
    SteadyClock() = default;
    ~SteadyClock() override = default;
    time_point Now() const override;
};
}
