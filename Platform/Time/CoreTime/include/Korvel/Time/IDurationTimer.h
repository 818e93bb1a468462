#pragma once

#include "Korvel/Time/ITimer.h"

#include <chrono>

namespace Korvel::Time
{
// Calls the completion once the duration has passed. Starting a pending timer first stops it
// (its completion gets Stopped); starting it again from inside its own completion works.
class IDurationTimer : public virtual ITimer
{
public:
    ~IDurationTimer() override = default;
    virtual void Start(std::chrono::microseconds duration, Completion completion) = 0;
};
}
