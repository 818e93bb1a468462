#pragma once

#include "RecordingDoubles.h"

#include "Korvel/Rv/Scheduler/QDateTimeToTimePoint.h"
#include "Korvel/Rv/Scheduler/Scheduler.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Time/Testing/FakeDurationTimer.h"
#include "Korvel/Time/Testing/FakeSystemClock.h"

#include <memory>

namespace Korvel::Testing
{
// The program's scheduler over settings stores of the test's own. By default its clock is the
// test's and its tick never comes (a test timer); RealTime() gives it the wall clock and a Qt timer.
struct SchedulerRig
{
    explicit SchedulerRig(std::shared_ptr<Time::ISystemClock> schedulerClock = nullptr,
                          std::shared_ptr<Time::IDurationTimer> tickTimer = nullptr)
        : clock(std::make_shared<Time::Testing::FakeSystemClock>(Time::SystemClock().Now()))
        , tick(std::make_shared<Time::Testing::FakeDurationTimer>())
        , scheduler(std::make_shared<Rv::Scheduler>(
              settings.scheduler, settings.ui, std::make_shared<NullGateway>(), std::make_shared<NullPowerManager>(),
              schedulerClock ? schedulerClock : clock, tickTimer ? tickTimer : tick))
    {
    }

    // A record `from` now on the test's clock.
    Rv::RecordTime Record(std::chrono::microseconds from, int screen = -1) const
    {
        Rv::RecordTime record;
        record.title = QStringLiteral("Record %1").arg(from.count());
        record.start = clock->now + from;
        record.duration = std::chrono::seconds(30);
        record.displayNumber = screen;
        return record;
    }

    SettingsStores stores;
    SettingsBundle settings{stores};
    std::shared_ptr<Time::Testing::FakeSystemClock> clock;
    std::shared_ptr<Time::Testing::FakeDurationTimer> tick;
    std::shared_ptr<Rv::Scheduler> scheduler;
};
}
