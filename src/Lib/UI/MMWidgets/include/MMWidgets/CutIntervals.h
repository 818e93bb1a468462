#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Korvel::Rv
{
// The kept parts (begin, end) of a trimmed recording in microseconds on the editor's trimming
// timeline, which runs from 0 to TRIMMING_TIMELINE_LENGTH.
using CutIntervals = std::vector<std::pair<std::int64_t, std::int64_t>>;

constexpr std::int64_t TRIMMING_TIMELINE_LENGTH = 2592000000000LL; // 30 days

// The time cut out of the recording: 0 for an empty list, else the timeline length minus the
// summed lengths of the kept parts.
std::int64_t RemovedTime(const CutIntervals& intervals);

// `duration` less `removed`, never below 0 (the removed time counts against the whole timeline
// and can exceed a stream's duration).
std::int64_t RemainingTime(std::int64_t duration, std::int64_t removed);
}
