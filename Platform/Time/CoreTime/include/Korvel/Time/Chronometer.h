#pragma once

#include "Korvel/Time/IChronometer.h"
#include "Korvel/Time/SteadyClock.h"

namespace Korvel::Time
{
// Steady clock that starts at its construction: GetCurrentTimeStamp() reads zero when built
// and then grows with the steady clock.
class Chronometer : public virtual IChronometer, private SteadyClock
{
public:
    Chronometer();
    ~Chronometer() override = default;
    time_point Now() const override;
    std::chrono::microseconds GetCurrentTimeStamp() const override;

private:
    time_point m_start;
};
}
