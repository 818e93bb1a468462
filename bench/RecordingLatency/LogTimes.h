#pragma once

#include <QString>

#include <cstdint>

namespace Latency
{
// When the program logged a line holding `marker` (the first such line from `after` on, in glog's
// "I20261216 12:21:51.157610 ..." form), on this process's CLOCK_MONOTONIC in nanoseconds; -1 when
// it did not. glog writes the local wall-clock time, which is turned into the monotonic clock
// with the offset between the two clocks now.
std::int64_t LoggedAt(const QString& log, const QString& marker, std::int64_t after = 0);
}
