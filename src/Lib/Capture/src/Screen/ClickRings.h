#pragma once

#include <QPoint>

#include <cstddef>
#include <vector>

namespace Korvel::Rv::ScreenDetail
{
// The rings painted after a click: 60 frames of a quarter second, 50 growing from radius
// 6.48 to 30 (times the scale factor), then 10 of the full radius. Each ring is a list of
// pixel offsets from the click, without duplicates.
class ClickRings
{
public:
    static constexpr std::size_t kDurationMicroseconds = 250000;

    void Build(double scaleFactor);
    std::size_t Count() const { return m_rings.size(); }
    const std::vector<QPoint>& Ring(std::size_t index) const { return m_rings.at(index); }
    // The ring to paint `elapsed` microseconds after a click; null when none is due.
    const std::vector<QPoint>* RingAfter(long long elapsed) const;

private:
    std::vector<std::vector<QPoint>> m_rings;
};
}
