#pragma once

#include "Korvel/App/IPowerManager.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"
#include "Korvel/Time/Testing/FakeDurationTimer.h"
#include "Korvel/Time/Testing/FakeSystemClock.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace Korvel::Testing
{
using FakeSystemClock = Korvel::Time::Testing::FakeSystemClock;
using FakeTimer = Korvel::Time::Testing::FakeDurationTimer;

// A record of `duration` that starts `fromNow` after the clock's time.
inline Rv::RecordTime RecordFrom(const FakeSystemClock& clock, const QString& title, std::chrono::microseconds fromNow,
                                 std::chrono::microseconds duration)
{
    Rv::RecordTime record;
    record.title = title;
    record.start = clock.now + fromNow;
    record.duration = duration;
    return record;
}

// Records the names of the actions posted to it.
class RecordingGateway : public ExternalStimulus::IGateway
{
public:
    void Post(const ExternalStimulus::Action& action) override
    {
        // Both lists grow together, so posted[i] and parameters[i] describe the same action.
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
    // Compares totals, so surplus AllowSleep calls weigh on later ones: after one prevent and two
    // allows, another prevent gives 2 > 2, which is still false.
    bool IsAwake() const { return prevents > allows; }

    int prevents = 0;
    int allows = 0;
};
}
