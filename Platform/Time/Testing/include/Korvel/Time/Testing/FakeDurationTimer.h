#pragma once

#include "Korvel/Time/IDurationTimer.h"

#include <chrono>
#include <utility>
#include <vector>

namespace Korvel::Time::Testing
{
// A timer driven by the test: Fire() is the time running out.
class FakeDurationTimer : public IDurationTimer
{
public:
    void Start(std::chrono::microseconds duration, Completion completion) override
    {
        Stop();
        starts.push_back(duration);
        m_completion = std::move(completion);
        m_active = true;
    }
    void Stop() override
    {
        if (!m_active)
            return;
        m_active = false;
        m_completion(Stopped);
    }
    bool IsActive() const override { return m_active; }

    // Completes a pending timer; false when none was pending.
    bool Fire()
    {
        if (!m_active)
            return false;
        m_active = false;
        m_completion(Elapsed);
        return true;
    }

    std::vector<std::chrono::microseconds> starts;

private:
    Completion m_completion;
    bool m_active = false;
};
}
