#pragma once

#include <Korvel/Proc/Settings.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Korvel::Proc
{
// Settings of the cut filter: which spans of the source stay in the result.
//
// The list is a layering of spans over the source time line (µs): where spans overlap, the one of
// the higher priority wins, and of equal priorities the later one. The built-in first span removes
// everything (0 .. END_OF_ANY_RECORDING, lowest priority); kept spans are laid over it and removed
// spans over those. UpdateOptimizedList() flattens the layers into the equivalent list: sorted,
// without overlaps, neighbours of the same kind merged, every span clamped to
// 0 .. END_OF_ANY_RECORDING and empty or reversed spans dropped. Every operation that changes the
// list leaves it flattened, so the entries whose removed flag is false are the kept spans in source
// order.
class SettingsFilterCutController : public Settings
{
public:
    static const std::string CLASS_ID; // "FILTER_CUT_CONTROLLER_S"
    // 30 days in µs: the end of any recording.
    static constexpr long long END_OF_ANY_RECORDING = 2592000000000LL;

    struct Interval
    {
        long long start = 0; // µs of the source
        long long end = 0;   // µs of the source, exclusive
        long long priority = 0;
        bool removed = false;

        friend bool operator==(const Interval& a, const Interval& b)
        {
            return a.start == b.start && a.end == b.end && a.priority == b.priority && a.removed == b.removed;
        }
    };

    // Only the built-in span: everything removed.
    SettingsFilterCutController() = default;
    // The built-in span with one span laid over it.
    SettingsFilterCutController(long long start, long long end, long long priority, bool removed)
    {
        m_intervals.push_back(Interval{start, end, priority, removed});
        UpdateOptimizedList();
    }

    const std::string& GetClassId() const override { return CLASS_ID; }
    std::unique_ptr<Settings> Clone() const override { return std::make_unique<SettingsFilterCutController>(*this); }
    bool IsEqualTo(const Settings& other) const override
    {
        return *this == dynamic_cast<const SettingsFilterCutController&>(other);
    }

    // The settings keeping exactly the given source spans (start, end in µs), in any order;
    // overlapping spans merge, negative times clamp to 0, empty or reversed spans are ignored.
    static SettingsFilterCutController FromKeptSpans(const std::vector<std::pair<long long, long long>>& spans);

    // Lays a span over the list and flattens it.
    void AddInterval(long long start, long long end, long long priority, bool removed);
    // Flattens the list (see the class comment).
    void UpdateOptimizedList();

    // The source time of a time of the cut result. Times before the result's start map to the first
    // kept span's start, times at or after its end to the last kept span's end; without any kept
    // span the time is returned unchanged.
    long long Result2Source(long long resultTime) const;
    // The result time of a source time; a source time inside a removed span maps to the result time
    // where the next kept span begins.
    long long Source2Result(long long sourceTime) const;

    const std::deque<Interval>& GetIntervals() const { return m_intervals; }
    // The kept spans (start, end) in source order.
    std::vector<std::pair<long long, long long>> GetKeptSpans() const;
    // Total length of the kept spans within a source of the given duration (µs).
    long long GetKeptDuration(long long sourceDuration = END_OF_ANY_RECORDING) const;
    // False when the settings keep nothing of a source of the given duration: a cut of such a
    // source has no content.
    bool KeepsAnything(long long sourceDuration = END_OF_ANY_RECORDING) const
    {
        return GetKeptDuration(sourceDuration) > 0;
    }

    // A value the owner of the settings may use; -1 unless set. Copied and compared with the list.
    std::int32_t GetMark() const { return m_mark; }
    void SetMark(std::int32_t mark) { m_mark = mark; }

    friend bool operator==(const SettingsFilterCutController& a, const SettingsFilterCutController& b);
    friend bool operator!=(const SettingsFilterCutController& a, const SettingsFilterCutController& b)
    {
        return !(a == b);
    }

private:
    std::deque<Interval> m_intervals{
        Interval{0, END_OF_ANY_RECORDING, std::numeric_limits<long long>::min(), true}};
    std::int32_t m_mark = -1;
};
}
