/*
 * Builds the nodes of a statistics tree; the root and the records are made separately, and joining
 * them is left to the caller.
 */
#include "SourceStatistic.h"

namespace Korvel::Rv::Detail
{
Korvel::Core::Property MakeStatisticsRoot()
{
    return Korvel::Core::Property("statistics");
}

Korvel::Core::Property MakeStatistics(const std::string& name, std::int64_t time, std::uint64_t count)
{
    Korvel::Core::Property record(name);
    record.Add(Korvel::Core::Property("time", time));
    record.Add(Korvel::Core::Property("count", static_cast<std::int64_t>(count)));
    return record;
}
}
