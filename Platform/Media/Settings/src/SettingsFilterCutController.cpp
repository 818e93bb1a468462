#include <Korvel/Proc/SettingsFilterCutController.h>

#include <algorithm>
#include <map>

namespace Korvel::Proc
{
namespace
{
using Interval = SettingsFilterCutController::Interval;

long long Clamp(long long time)
{
    return std::clamp(time, 0LL, SettingsFilterCutController::END_OF_ANY_RECORDING);
}

// The winning layer at each point between two consecutive span borders.
std::deque<Interval> Flatten(const std::deque<Interval>& layers)
{
    std::vector<long long> borders;
    for (const Interval& interval : layers)
    {
        const long long start = Clamp(interval.start);
        const long long end = Clamp(interval.end);
        if (start < end)
        {
            borders.push_back(start);
            borders.push_back(end);
        }
    }
    std::sort(borders.begin(), borders.end());
    borders.erase(std::unique(borders.begin(), borders.end()), borders.end());

    std::deque<Interval> flat;
    for (std::size_t i = 0; i + 1 < borders.size(); ++i)
    {
        const long long from = borders[i];
        const long long to = borders[i + 1];
        const Interval* winner = nullptr;
        for (const Interval& interval : layers)
            if (Clamp(interval.start) <= from && to <= Clamp(interval.end)
                && (!winner || interval.priority >= winner->priority))
                winner = &interval;
        if (!winner)
            continue;
        if (!flat.empty() && flat.back().end == from && flat.back().removed == winner->removed)
        {
            flat.back().end = to;
            flat.back().priority = std::max(flat.back().priority, winner->priority);
        }
        else
            flat.push_back(Interval{from, to, winner->priority, winner->removed});
    }
    return flat;
}
}

SettingsFilterCutController SettingsFilterCutController::FromKeptSpans(
    const std::vector<std::pair<long long, long long>>& spans)
{
    SettingsFilterCutController settings;
    for (const auto& [start, end] : spans)
        settings.m_intervals.push_back(Interval{start, end, 0, false});
    settings.UpdateOptimizedList();
    return settings;
}

void SettingsFilterCutController::AddInterval(long long start, long long end, long long priority, bool removed)
{
    m_intervals.push_back(Interval{start, end, priority, removed});
    UpdateOptimizedList();
}

void SettingsFilterCutController::UpdateOptimizedList()
{
    m_intervals = Flatten(m_intervals);
}

long long SettingsFilterCutController::Result2Source(long long resultTime) const
{
    const auto kept = GetKeptSpans();
    if (kept.empty())
        return resultTime;
    if (resultTime <= 0)
        return kept.front().first;
    long long before = 0; // result time where the current kept span begins
    for (const auto& [start, end] : kept)
    {
        if (resultTime < before + (end - start))
            return start + (resultTime - before);
        before += end - start;
    }
    return kept.back().second;
}

long long SettingsFilterCutController::Source2Result(long long sourceTime) const
{
    long long before = 0;
    for (const auto& [start, end] : GetKeptSpans())
    {
        if (sourceTime < start)
            return before;
        if (sourceTime < end)
            return before + (sourceTime - start);
        before += end - start;
    }
    return before;
}

std::vector<std::pair<long long, long long>> SettingsFilterCutController::GetKeptSpans() const
{
    std::vector<std::pair<long long, long long>> kept;
    for (const Interval& interval : m_intervals)
        if (!interval.removed && interval.start < interval.end)
            kept.emplace_back(interval.start, interval.end);
    return kept;
}

long long SettingsFilterCutController::GetKeptDuration(long long sourceDuration) const
{
    long long total = 0;
    for (const auto& [start, end] : GetKeptSpans())
        total += std::max(0LL, std::min(end, sourceDuration) - start);
    return total;
}

bool operator==(const SettingsFilterCutController& a, const SettingsFilterCutController& b)
{
    return a.m_intervals == b.m_intervals && a.m_mark == b.m_mark;
}
}
