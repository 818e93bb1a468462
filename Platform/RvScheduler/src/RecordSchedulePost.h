#pragma once

#include "Korvel/Rv/Scheduler/RecordTime.h"

namespace Korvel::ExternalStimulus
{
class IGateway;
}

namespace Korvel::Rv
{
// The outside request "RECORD_SCHEDULE": a scheduled recording starts in a minute, so the
// program gets out of the way (its open windows are hidden).
extern const char* const RECORD_SCHEDULE_ACTION;

void PostRecordSchedule(ExternalStimulus::IGateway& gateway, const RecordTime& record);
}
