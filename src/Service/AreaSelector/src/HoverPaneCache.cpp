#include "HoverPaneCache.h"

#include <algorithm>

namespace Korvel::Rv::Service::AreaSelector
{
const HoverPaneCache::Hit* HoverPaneCache::Find(std::uint32_t window, std::uint64_t generation, const QPoint& point,
                                                Clock::time_point now) const
{
    if (!m_valid || window != m_window || generation != m_generation ||
        now - m_time >= std::chrono::milliseconds(kKeepMs) || !m_hit.leaf.contains(point))
        return nullptr;
    const auto deeper = [&](const QRect& child) { return child.contains(point); };
    if (std::any_of(m_hit.leafChildren.begin(), m_hit.leafChildren.end(), deeper))
        return nullptr;
    return &m_hit;
}

void HoverPaneCache::Store(std::uint32_t window, std::uint64_t generation, Hit hit, Clock::time_point now)
{
    m_valid = true;
    m_window = window;
    m_generation = generation;
    m_time = now;
    m_hit = std::move(hit);
}
}
