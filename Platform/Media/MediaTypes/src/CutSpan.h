#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Korvel::Proc::Details
{
// Clips a cut [offset, offset + length) to a piece of data of `duration` µs.
// Returns the clipped length (0 when nothing is to be cut) and moves offset into range.
inline std::int64_t ClipCut(std::int64_t duration, std::int64_t& offset, std::int64_t length)
{
    if (length <= 0 || duration <= 0)
        return 0;
    offset = std::clamp<std::int64_t>(offset, 0, duration);
    return std::min(length, duration - offset);
}

// Samples of `microseconds` at `rate`: round(us * rate / 1e6).
inline std::int64_t MicrosecondsToSamples(std::int64_t microseconds, int rate)
{
    return std::llround(static_cast<double>(microseconds) * rate / 1e6);
}
}
