#pragma once

#include "Korvel/App/IPowerManager.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/SystemClock.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// The wall clock, set by the test.
class FakeSystemClock : public Time::ISystemClock
{
public:
    time_point Now() const override { return now; }
    std::time_t ToTimeT(const time_point& timePoint) const override { return m_real.ToTimeT(timePoint); }
    time_point FromTimeT(std::time_t seconds) const override { return m_real.FromTimeT(seconds); }

    void Advance(std::chrono::microseconds by) { now += by; }

    time_point now = Time::SystemClock().FromTimeT(1900000000);

private:
    Time::SystemClock m_real;
};

// A timer driven by the test: Fire() is the time running out.
class FakeTimer : public Time::IDurationTimer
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

// Records the names of the actions posted to it.
class RecordingGateway : public ExternalStimulus::IGateway
{
public:
    void Post(const ExternalStimulus::Action& action) override
    {
        posted.push_back(action.name);
        parameters.push_back(action.parameters);
    }

    std::vector<std::string> posted;
    std::vector<std::map<std::string, std::string>> parameters;
};

class CountingPowerManager : public App::IPowerManager
{
public:
    void PreventSleep() override { ++prevents; }
    void AllowSleep() override { ++allows; }
    bool IsAwake() const { return prevents > allows; }

    int prevents = 0;
    int allows = 0;
};
}
