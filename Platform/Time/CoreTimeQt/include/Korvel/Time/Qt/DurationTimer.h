#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Time/IDurationTimer.h"

namespace Korvel::Time::Qt
{
// IDurationTimer over a single-shot QTimer of the thread that builds it; the duration is
// rounded up to whole milliseconds and the completion runs on that thread (from its event
// loop, or synchronously inside Stop()). Start and Stop called from another thread are
// carried out on the owning thread.
class DurationTimer : public IDurationTimer
{
public:
    DurationTimer();
    ~DurationTimer() override;

    void Start(std::chrono::microseconds duration, Completion completion) override;
    void Stop() override;
    bool IsActive() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
