/*
 * Brings a user's list of time spans into one sorted form without overlaps, which the other two
 * functions rely on for their simple checks and sums.
 */
#include "KeptSpans.h"

#include <algorithm>

namespace Korvel::Rv::Converting
{
std::vector<Span> NormalizeKeptSpans(std::vector<Span> spans, std::int64_t duration)
{
    if (spans.empty())
        return {Span{0, duration}};
    for (Span& span : spans)
    {
        if (span.first > span.second)
            std::swap(span.first, span.second);
        span.first = std::clamp<std::int64_t>(span.first, 0, duration);
        span.second = std::clamp<std::int64_t>(span.second, 0, duration);
    }
    std::sort(spans.begin(), spans.end());
    std::vector<Span> kept;
    for (const Span& span : spans)
    {
        // Skips spans left empty by the clamping. If every given span is empty the result is empty
        // too, unlike an empty input, which keeps everything.
        if (span.second <= span.first)
            continue;
        // Sorted by start, a span can only meet the last one kept. With (0,10), (10,20), (15,18)
        // the result is (0,20); max keeps the inner span from shortening it.
        if (!kept.empty() && span.first <= kept.back().second)
            kept.back().second = std::max(kept.back().second, span.second);
        else
            kept.push_back(span);
    }
    return kept;
}

bool KeepsEverything(const std::vector<Span>& kept, std::int64_t duration)
{
    return kept.size() == 1 && kept.front().first <= 0 && kept.front().second >= duration;
}

std::int64_t KeptDuration(const std::vector<Span>& kept)
{
    std::int64_t total = 0;
    for (const Span& span : kept)
        total += span.second - span.first;
    return total;
}
}
