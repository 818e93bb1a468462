#pragma once

#include "Korvel/Rv/Scheduler/RecordTime.h"
#include <vector>

namespace Korvel::Rv
{
// Told by the scheduled recordings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureSchedulerSettingsObserver
{
public:
    virtual ~ICaptureSchedulerSettingsObserver() = default;

    virtual void OnSchedulerEnabledChanged(bool enabled) = 0;
    virtual void OnScheduleTimeChanged(const std::vector<RecordTime>& schedule) = 0;

protected:
    ICaptureSchedulerSettingsObserver() = default;
    ICaptureSchedulerSettingsObserver(const ICaptureSchedulerSettingsObserver&) = default;
    ICaptureSchedulerSettingsObserver& operator=(const ICaptureSchedulerSettingsObserver&) = default;
};
}
