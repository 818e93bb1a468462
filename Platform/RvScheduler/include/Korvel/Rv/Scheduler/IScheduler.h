#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Rv/Scheduler/ISchedulerObserver.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"

#include <chrono>
#include <vector>

namespace Korvel::Rv
{
// How late the scheduler still starts a record; a record whose start lies further in the past is
// dropped without being started.
constexpr std::chrono::microseconds SCHEDULED_START_GRACE{std::chrono::seconds(60)};

// Starts scheduled recordings: tells its observers when a record of its schedule is due.
class IScheduler : public virtual Core::EventPublisher<ISchedulerObserver>
{
public:
    ~IScheduler() override = default;

    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The pending records, earliest start first.
    virtual std::vector<RecordTime> GetSchedule() const = 0;
    virtual void SetSchedule(const std::vector<RecordTime>& schedule) = 0;

    // What the recording module tells the scheduler of the program's recordings: a recording's
    // engine has started; it has ended (stopped or broken by an error). GUI thread.
    virtual void OnRecordingStarted() = 0;
    virtual void OnRecordingEnded() = 0;
    // True between a recording's start and its end.
    virtual bool IsRecordingUnderWay() const = 0;
};
}
