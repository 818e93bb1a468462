#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Korvel::Rv::Converting
{
using Span = std::pair<std::int64_t, std::int64_t>;

// The spans of a source of `duration` µs to keep: sorted, overlapping or touching spans merged,
// clamped to [0, duration]; empty spans are left out. No spans at all keep the whole source.
std::vector<Span> NormalizeKeptSpans(std::vector<Span> spans, std::int64_t duration);
// True when `kept` is the whole source.
bool KeepsEverything(const std::vector<Span>& kept, std::int64_t duration);
std::int64_t KeptDuration(const std::vector<Span>& kept);
}
