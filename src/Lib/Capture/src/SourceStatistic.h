#pragma once

#include "Korvel/Core/Property.h"

#include <cstdint>
#include <string>

namespace Korvel::Rv::Detail
{
// The statistics records of the media framework: a root node named "statistics" and, per
// record, a node named after the operation with the children "time" and "count".
Korvel::Core::Property MakeStatisticsRoot();
Korvel::Core::Property MakeStatistics(const std::string& name, std::int64_t time, std::uint64_t count);
}
