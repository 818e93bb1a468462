#pragma once

#include "Korvel/RefCount.h"

#include <string>

namespace Korvel::CaptuRE
{
// Maps the time stamp a session gives a frame (microseconds on the session's chronometer) to
// the time line of one client stream. The base keeps the time unchanged.
class TimeShift : public Korvel::RefCounted<Korvel::IRefCountable>
{
public:
    ~TimeShift() override = default;
    // `name` is the client name of the stream.
    virtual long long GetTime(const long long& time, const std::string& name) { return time; }
};
}
