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
// What the last element pick inside a window found, so that the next cursor moves over the
// same element answer without asking the program again. The deepest element under a point
// stays the same while the point stays inside it and outside all its children; the answer
// is kept for that region, as long as the windows did not change (the window list's
// generation) and for at most kKeepMs, since a program may move its widgets on its own.
class HoverPaneCache
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kKeepMs = 500;

    struct Hit
    {
        QRect leaf;                     // the deepest element under the point (or the window)
        std::vector<QRect> leafChildren; // its children, where another element is deeper
        std::optional<Area> pane;       // the pane picked; none: the whole window
    };

    // The pane found for `point` by an earlier pick; null when it must be asked for.
    const Hit* Find(std::uint32_t window, std::uint64_t generation, const QPoint& point, Clock::time_point now) const;
    void Store(std::uint32_t window, std::uint64_t generation, Hit hit, Clock::time_point now);
    void Clear() { m_valid = false; }

private:
    bool m_valid = false;
    std::uint32_t m_window = 0;
    std::uint64_t m_generation = 0;
    Clock::time_point m_time;
    Hit m_hit;
};
}
