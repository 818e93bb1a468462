#include "Korvel/Time/Qt/DurationTimer.h"

#include "SingleShotTimer.h"

#include <utility>

namespace Korvel::Time::Qt
{
struct DurationTimer::Impl
{
    Detail::SingleShotTimer timer;
};

DurationTimer::DurationTimer()
    : m_impl(new Impl)
{
}

DurationTimer::~DurationTimer() = default;

void DurationTimer::Start(std::chrono::microseconds duration, Completion completion)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    m_impl->timer.Start(
        [deadline] {
            return std::chrono::ceil<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        },
        std::move(completion));
}

void DurationTimer::Stop()
{
    m_impl->timer.Stop();
}

bool DurationTimer::IsActive() const
{
    return m_impl->timer.IsActive();
}
}
