#pragma once

// The kept spans of a cut, with the result time each one starts at.

#include <Korvel/Proc/SettingsFilterCutController.h>

#include <cstdint>
#include <vector>

namespace Korvel::Core::Details
{
class CutTimeline
{
public:
    // A kept part of a piece of data: source span [sourceStart, sourceEnd) placed at resultStart.
    struct Piece
    {
        std::int64_t sourceStart;
        std::int64_t sourceEnd;
        std::int64_t resultStart;
    };

    explicit CutTimeline(const Proc::SettingsFilterCutController& settings);

    // The kept parts of the source span [start, end), in order; empty when it is cut out entirely.
    std::vector<Piece> Place(std::int64_t start, std::int64_t end) const;
    // True when nothing at or after this source time is kept.
    bool IsPastEnd(std::int64_t sourceTime) const;
    std::int64_t ToSource(std::int64_t resultTime) const { return m_settings.Result2Source(resultTime); }
    std::int64_t KeptDuration(std::int64_t sourceDuration) const { return m_settings.GetKeptDuration(sourceDuration); }

private:
    Proc::SettingsFilterCutController m_settings;
    std::vector<Piece> m_kept; // every kept span as a piece
};
}
