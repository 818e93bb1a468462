#pragma once

#include "Korvel/App/IPowerManager.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Time/Testing/FakeDurationTimer.h"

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

using FakeTimer = Korvel::Time::Testing::FakeDurationTimer;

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
