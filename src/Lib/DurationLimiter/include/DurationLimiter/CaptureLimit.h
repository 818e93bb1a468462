#pragma once

#include <chrono>
#include <cstdint>

namespace Korvel::Rv
{
// Kinds of recording duration limits; the smaller number wins.
enum CaptureDurationLimit : std::int32_t
{
    ScheduledStop = 1,     // the stop of a scheduled recording
    UserDurationLimit = 2, // the user's limit on the length of a recording
};

struct CaptureLimitInfo
{
    CaptureDurationLimit kind;
    // The recording length at which the limit is reached.
    std::chrono::microseconds duration;
};
}
