#pragma once

#include "Korvel/Time/IClock.h"
#include "Korvel/Time/ITimer.h"

namespace Korvel::Time
{
// Calls the completion once the timer's clock has reached the deadline. Starting a pending
// timer first stops it (its completion gets Stopped); starting it again from inside its own
// completion works.
class IDeadlineTimer : public virtual ITimer
{
public:
    ~IDeadlineTimer() override = default;
    virtual void Start(IClock::time_point deadline, Completion completion) = 0;
};
}
