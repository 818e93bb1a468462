#pragma once

#include "Korvel/CaptuRE/TimeShift.h"

#include <string>

namespace Korvel::Rv
{
// Keeps the camera's frames on the capture clock: the session stamps them with that clock
// already, so the time stays as it is.
class TimeShift : public Korvel::CaptuRE::TimeShift
{
public:
    long long GetTime(const long long& time, const std::string& name) override { return time; }
};
}
