#pragma once

#include "Korvel/Time/IClock.h"

#include <QDateTime>

namespace Korvel::Rv
{
// The date and time as a wall-clock time point, in whole seconds; an invalid date and time
// gives the epoch.
Time::IClock::time_point QDateTimeToTimePoint(const QDateTime& dateTime);
}
