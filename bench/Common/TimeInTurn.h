#pragma once

// Timing of a benchmark's side against its baseline: medians of runs taken in turn, so both
// sides meet the same state of the machine and of memory.

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace BenchTiming
{
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median seconds of `ours` and `baseline`, taken in turn round by round (each after
// `prepare`, not timed), after one warm-up run of each.
inline std::pair<double, double> TimeInTurn(int rounds, const std::function<void()>& prepare,
                                            const std::function<void()>& ours, const std::function<void()>& baseline)
{
    using Clock = std::chrono::steady_clock;
    const auto once = [&](const std::function<void()>& work) {
        prepare();
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    once(ours);
    once(baseline);
    std::vector<double> oursTimes;
    std::vector<double> baselineTimes;
    for (int round = 0; round < rounds; ++round)
    {
        oursTimes.push_back(once(ours));
        baselineTimes.push_back(once(baseline));
    }
    return {Median(oursTimes), Median(baselineTimes)};
}
}
