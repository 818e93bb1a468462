/*
 * Builds the request from the fixed action name and the record's title alone; the start time is
 * not sent.
 */
#include "RecordSchedulePost.h"

#include "Korvel/ExternalStimulus/IGateway.h"

namespace Korvel::Rv
{
const char* const RECORD_SCHEDULE_ACTION = "RECORD_SCHEDULE";

void PostRecordSchedule(ExternalStimulus::IGateway& gateway, const RecordTime& record)
{
    ExternalStimulus::Action action;
    action.name = RECORD_SCHEDULE_ACTION;
    action.parameters["title"] = record.title.toStdString();
    gateway.Post(action);
}
}
