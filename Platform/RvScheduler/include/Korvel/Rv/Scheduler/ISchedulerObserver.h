#pragma once

#include "Korvel/Rv/Scheduler/RecordTime.h"

namespace Korvel::Rv
{
// Told by the scheduler on the GUI thread when a scheduled recording is due, once per record.
class ISchedulerObserver
{
public:
    virtual ~ISchedulerObserver() = default;
    virtual void OnCaptureStartByScheduler(const RecordTime& record) = 0;
};
}
