#pragma once

#include "Korvel/Time/IClock.h"

#include <chrono>

namespace Korvel::Time
{
// A clock with a start: GetCurrentTimeStamp() is the time elapsed since the start.
class IChronometer : public virtual IClock
{
public:
    ~IChronometer() override = default;
    time_point Now() const override = 0;
    virtual std::chrono::microseconds GetCurrentTimeStamp() const = 0;
};
}
