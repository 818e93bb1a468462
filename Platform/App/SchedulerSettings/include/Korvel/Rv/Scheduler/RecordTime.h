#pragma once

#include "Korvel/Rv/Scheduler/PowerAction.h"
#include "Korvel/Time/IClock.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Rv
{
// One scheduled recording.
struct RecordTime
{
    QString title;
    // Wall-clock start: microseconds since the Unix epoch (Korvel::Time::SystemClock).
    Time::IClock::time_point start{};
    std::chrono::microseconds duration{0};
    // -1: the selected area (or a silent preset without a fixed screen); else the screen index.
    std::int32_t displayNumber = -1;
    PowerAction finishAction = PowerActionNothing;
};

// Equal in all five fields.
bool operator==(const RecordTime& left, const RecordTime& right);
bool operator!=(const RecordTime& left, const RecordTime& right);

// The stored form of a schedule: a compact JSON array of
// {"title":…, "start_us":…, "duration_us":…, "display":…, "finish_action":…}.
std::string ScheduleToJson(const std::vector<RecordTime>& schedule);
// False, leaving `schedule` untouched, when the text is not such an array.
bool ScheduleFromJson(const std::string& text, std::vector<RecordTime>& schedule);
}
