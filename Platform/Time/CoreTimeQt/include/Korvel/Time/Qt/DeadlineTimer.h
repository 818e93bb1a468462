#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Time/IClock.h"
#include "Korvel/Time/IDeadlineTimer.h"

#include <memory>

namespace Korvel::Time::Qt
{
// IDeadlineTimer over a single-shot QTimer of the thread that builds it. The deadline is a
// time point of the given clock; the timer fires when that clock has reached it (it re-arms
// itself when woken early). The completion runs on the owning thread.
class DeadlineTimer : public IDeadlineTimer
{
public:
    explicit DeadlineTimer(const std::shared_ptr<IClock>& clock);
    ~DeadlineTimer() override;

    void Start(IClock::time_point deadline, Completion completion) override;
    void Stop() override;
    bool IsActive() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
