/*
 * Turns a list of intervals into removed time, the timeline's length less the intervals' total; an
 * empty list means nothing was removed.
 */
#include <MMWidgets/CutIntervals.h>

#include <algorithm>

namespace Korvel::Rv
{
std::int64_t RemovedTime(const CutIntervals& intervals)
{
    if (intervals.empty())
        return 0;
    std::int64_t removed = TRIMMING_TIMELINE_LENGTH;
    for (const auto& [begin, end] : intervals)
        removed += begin - end;
    return removed;
}

std::int64_t RemainingTime(std::int64_t duration, std::int64_t removed)
{
    return std::max<std::int64_t>(0, duration - removed);
}
}
