/*
 * Computes the click animation once, so that painting a frame is a lookup by elapsed time. Build
 * must run before RingAfter can return a ring, and again whenever the scale changes.
 */
#include "ClickRings.h"

#include <algorithm>
#include <cmath>

namespace Korvel::Rv::ScreenDetail
{
void ClickRings::Build(double s)
{
    m_rings.clear();
    constexpr int growing = 50;
    for (int e = 0; e < growing; ++e)
    {
        // With a scale of 2 the first radius is 12 + 48 / 50 = 12.96 and the fiftieth is 60.
        const double radius = 6.0 * s + (e + 1) * (30.0 * s - 6.0 * s) / growing;
        std::vector<QPoint> ring;
        for (int degrees = 0; degrees < 360; ++degrees)
        {
            const double angle = degrees * M_PI / 180.0;
            const QPoint point(static_cast<int>(std::lround(radius * std::cos(angle))),
                               static_cast<int>(std::lround(radius * std::sin(angle))));
            if (std::find(ring.begin(), ring.end(), point) == ring.end())
                ring.push_back(point);
        }
        m_rings.push_back(std::move(ring));
    }
    // A copy, since a reference into m_rings would dangle once push_back reallocates.
    const std::vector<QPoint> last = m_rings.back();
    for (int i = 0; i < 10; ++i)
        m_rings.push_back(last);
}

const std::vector<QPoint>* ClickRings::RingAfter(long long elapsed) const
{
    if (elapsed < 0 || elapsed > static_cast<long long>(kDurationMicroseconds))
        return nullptr;
    // 125000 microseconds give index 30; exactly 250000 give 60, one past the last ring, hence the
    // check below.
    const auto index = static_cast<std::size_t>(std::trunc(elapsed / double(kDurationMicroseconds) * 60.0));
    if (index >= m_rings.size() || m_rings[index].empty())
        return nullptr;
    return &m_rings[index];
}
}
