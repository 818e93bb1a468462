#pragma once

#include "Korvel/Time/ITimer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Korvel::Time::Qt::Detail
{
// The machinery shared by DurationTimer and DeadlineTimer: a single-shot QTimer of the thread
// that builds this object. The time left is asked again whenever the QTimer fires, so an early
// wake-up or a wait longer than one QTimer interval simply re-arms it; the QTimer interval is
// the time left rounded up to whole milliseconds. Calls from another thread are carried out on
// the owning thread.
class SingleShotTimer
{
public:
    // The time still to wait; zero or less means the timer is due.
    using TimeLeft = std::function<std::chrono::microseconds()>;

    SingleShotTimer();
    ~SingleShotTimer();
    SingleShotTimer(const SingleShotTimer&) = delete;
    SingleShotTimer& operator=(const SingleShotTimer&) = delete;

    void Start(TimeLeft timeLeft, ITimer::Completion completion);
    void Stop();
    bool IsActive() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
}
