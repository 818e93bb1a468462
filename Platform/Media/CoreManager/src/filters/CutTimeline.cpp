/*
 * Lays the kept spans end to end, each starting in the result where the previous one stopped, and
 * maps source spans onto them.
 */
#include "CutTimeline.h"

#include <algorithm>

namespace Korvel::Core::Details
{
CutTimeline::CutTimeline(const Proc::SettingsFilterCutController& settings) : m_settings(settings)
{
    std::int64_t resultStart = 0;
    for (const auto& [start, end] : m_settings.GetKeptSpans())
    {
        m_kept.push_back(Piece{start, end, resultStart});
        resultStart += end - start;
    }
}

// With 0 to 10 and 20 to 30 kept, placing 5 to 25 gives 5 to 10 at result 5 and 20 to 25 at result
// 10.
std::vector<CutTimeline::Piece> CutTimeline::Place(std::int64_t start, std::int64_t end) const
{
    std::vector<Piece> pieces;
    for (const Piece& kept : m_kept)
    {
        const std::int64_t from = std::max(start, kept.sourceStart);
        const std::int64_t to = std::min(end, kept.sourceEnd);
        if (from < to)
            pieces.push_back(Piece{from, to, kept.resultStart + (from - kept.sourceStart)});
    }
    return pieces;
}

// Looks at the last span only, so it relies on the spans being in time order. With no kept span,
// every time is past the end.
bool CutTimeline::IsPastEnd(std::int64_t sourceTime) const
{
    return m_kept.empty() || sourceTime >= m_kept.back().sourceEnd;
}
}
