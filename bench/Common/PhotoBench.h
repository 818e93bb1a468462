#pragma once

// The report line of a photo-engine benchmark's row.

#include <cstdio>

namespace PhotoBench
{
// One row: our time against the floor's, their ratio and whether it is within the target.
inline void Report(const char* name, double value, double floor, double target)
{
    const double ratio = value / floor;
    std::printf("%-44s %9.2f ms  floor %9.2f ms  ratio %6.3f  target <= %.1f  %s\n", name, value * 1000, floor * 1000,
                ratio, target, ratio <= target ? "ok" : "MISSED");
}
}
