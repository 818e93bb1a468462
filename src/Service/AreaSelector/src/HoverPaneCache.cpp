#include "HoverPaneCache.h"

#include <algorithm>

namespace Korvel::Rv::Service::AreaSelector
{
bool HoverPaneCache::Fresh(const Kept& kept, Clock::time_point now) const
{
    return now - kept.time < std::chrono::milliseconds(kKeepMs);
}

const HoverPaneCache::Hit* HoverPaneCache::Find(std::uint32_t window, std::uint64_t generation, const QPoint& point,
                                                Clock::time_point now) const
{
    if (generation != m_generation)
        return nullptr;
    const auto deeper = [&](const QRect& child) { return child.contains(point); };
    // The latest answer first: an element may have moved since an older one was kept.
    for (auto kept = m_hits.rbegin(); kept != m_hits.rend(); ++kept)
        if (kept->window == window && Fresh(*kept, now) && kept->hit.leaf.contains(point) &&
            std::none_of(kept->hit.leafChildren.begin(), kept->hit.leafChildren.end(), deeper))
            return &kept->hit;
    return nullptr;
}

void HoverPaneCache::Store(std::uint32_t window, std::uint64_t generation, Hit hit, Clock::time_point now)
{
    if (generation != m_generation)
        m_hits.clear();
    m_generation = generation;
    m_hits.erase(std::remove_if(m_hits.begin(), m_hits.end(), [&](const Kept& kept) { return !Fresh(kept, now); }),
                 m_hits.end());
    if (m_hits.size() >= kMaxHits)
        m_hits.erase(m_hits.begin());
    m_hits.push_back({window, now, std::move(hit)});
}
}
