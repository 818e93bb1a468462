/*
 * Builds statistics properties and measures time over repeated Start and Stop pairs.
 */
#include "Korvel/Core/Statistics.h"

namespace Korvel::Core
{
Property MakeStatistics(const std::string& name, std::int64_t time, std::uint64_t count)
{
    Property statistics(name);
    statistics.SetChild("time") = time;
    statistics.SetChild("count") = static_cast<std::int64_t>(count);
    return statistics;
}

Property GetRootItem()
{
    return Property("statistics");
}

void PerformanceTimer::Start()
{
    // A second Start without Stop begins the interval anew and drops the time so far.
    m_started = std::chrono::steady_clock::now();
    m_running = true;
}

void PerformanceTimer::Stop()
{
    // A Stop without Start adds neither time nor a count.
    if (!m_running)
        return;
    m_running = false;
    m_totalMicroseconds +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_started).count();
    ++m_count;
}
}
