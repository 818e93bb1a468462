#include "Korvel/Time/Qt/DeadlineTimer.h"

#include "Korvel/NotNull.h"

#include "SingleShotTimer.h"

#include <utility>

namespace Korvel::Time::Qt
{
struct DeadlineTimer::Impl
{
    explicit Impl(const std::shared_ptr<IClock>& clock)
        : clock(clock)
    {
    }

    Korvel::NotNull<std::shared_ptr<IClock>> clock;
    Detail::SingleShotTimer timer;
};

DeadlineTimer::DeadlineTimer(const std::shared_ptr<IClock>& clock)
    : m_impl(new Impl(clock))
{
}

DeadlineTimer::~DeadlineTimer() = default;

void DeadlineTimer::Start(IClock::time_point deadline, Completion completion)
{
    std::shared_ptr<IClock> clock = m_impl->clock;
    m_impl->timer.Start([clock, deadline] { return deadline - clock->Now(); }, std::move(completion));
}

void DeadlineTimer::Stop()
{
    m_impl->timer.Stop();
}

bool DeadlineTimer::IsActive() const
{
    return m_impl->timer.IsActive();
}
}
