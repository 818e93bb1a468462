#pragma once

#include "Korvel/Rv/Scheduler/RecordTime.h"

#include <QString>

#include <vector>

namespace Korvel::Rv::Scheduler::UI
{
// `prefix` followed by one more than the highest number among the titles that are `prefix`
// and decimal digits only (compared case-sensitively; any number of digits).
QString NextTaskName(const QString& prefix, const std::vector<RecordTime>& schedule);
}
