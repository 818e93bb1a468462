#pragma once

#include "AreaSelector/Strategies.h"

#include <QPoint>
#include <QRect>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
// What the last element picks inside windows found, so that the next cursor moves over the
// same elements answer without asking the program again. The deepest element under a point
// stays the same while the point stays inside it and outside all its children; each answer
// is kept for that region, as long as the windows did not change (the window list's
// generation) and for at most kKeepMs, since a program may move its widgets on its own. The
// last kMaxHits answers are kept: the pointer crosses a pane and comes back to the window
// around it, or goes back to the window it came from.
class HoverPaneCache
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kKeepMs = 500;
    static constexpr std::size_t kMaxHits = 16;

    struct Hit
    {
        QRect leaf;                     // the deepest element under the point (or the window)
        std::vector<QRect> leafChildren; // its children, where another element is deeper
        std::optional<Area> pane;       // the pane picked; none: the whole window
    };

    // The pane found for `point` by an earlier pick; null when it must be asked for.
    const Hit* Find(std::uint32_t window, std::uint64_t generation, const QPoint& point, Clock::time_point now) const;
    void Store(std::uint32_t window, std::uint64_t generation, Hit hit, Clock::time_point now);
    void Clear() { m_hits.clear(); }

private:
    struct Kept
    {
        std::uint32_t window;
        Clock::time_point time;
        Hit hit;
    };
    bool Fresh(const Kept& kept, Clock::time_point now) const;

    std::uint64_t m_generation = 0;
    std::vector<Kept> m_hits; // oldest first
};
}
