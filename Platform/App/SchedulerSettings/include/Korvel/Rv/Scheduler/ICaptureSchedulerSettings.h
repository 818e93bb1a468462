#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettingsObserver.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"

#include <vector>

namespace Korvel::Rv
{
// Whether scheduled recordings are on, and the schedule.
class ICaptureSchedulerSettings : public virtual Core::EventPublisher<ICaptureSchedulerSettingsObserver>
{
public:
    ~ICaptureSchedulerSettings() override = default;

    virtual bool IsSchedulerEnabled() const = 0;
    virtual void SetSchedulerEnabled(bool enabled) = 0;
    virtual std::vector<RecordTime> GetSchedule() const = 0;
    virtual void SetSchedule(const std::vector<RecordTime>& schedule) = 0;
};
}
