#pragma once

#include "Korvel/Core/Property.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Korvel::Core
{
// A statistics node named `name` with the children "time" (accumulated time, µs) and "count".
Property MakeStatistics(const std::string& name, std::int64_t time, std::uint64_t count);

// The empty root that statistics nodes are added to; its name is "statistics".
Property GetRootItem();

// Measures the time spent in an operation; statistics name the implementation under IMPL_NAME.
class PerformanceTimer
{
public:
    static constexpr const char* IMPL_NAME = "ImplName";

    void Start();
    // Adds the time since Start to the total and counts one run; without a Start it does nothing.
    void Stop();

    std::int64_t GetTotalMicroseconds() const { return m_totalMicroseconds; }
    std::uint64_t GetCount() const { return m_count; }

private:
    std::chrono::steady_clock::time_point m_started{};
    bool m_running = false;
    std::int64_t m_totalMicroseconds = 0;
    std::uint64_t m_count = 0;
};
}
