#pragma once

// The stroke of the brush painters: the brush is stamped as half brushes at the two ends of the
// segment from the last point to the new one, and the body of the segment is filled by sweeping
// the brush's cross-section (its pixels on the line through the centre that is perpendicular to
// the movement) along it. Only the per-pixel operation differs between the painters.
//
// Coordinates are worked in 64 bits, and the sweep visits only the part of the segment from which
// the brush can reach the clip rectangle, so a far point (MAX_POS in one coordinate) costs no more
// than a near one and paints the same pixels.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace Korvel::PhotoCore::Painters
{
namespace StrokeDetails
{
// The smallest i in [0, n + 1] for which the predicate (false, then true as i grows) holds.
template <class Predicate>
std::int64_t FirstTrue(std::int64_t n, Predicate holds)
{
    std::int64_t low = 0;
    std::int64_t high = n + 1;
    while (low < high)
    {
        const std::int64_t middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The point i of n along the segment from `from` by `delta`, divided toward zero.
inline std::int64_t Along(std::int64_t from, std::int64_t delta, std::int64_t i, std::int64_t n)
{
    return from + static_cast<std::int64_t>(static_cast<__int128>(delta) * i / n);
}

// The steps i whose point lies in [low, high] along one axis: [first, last], empty when first > last.
inline std::pair<std::int64_t, std::int64_t> StepsWithin(std::int64_t from, std::int64_t delta, std::int64_t n,
                                                         std::int64_t low, std::int64_t high)
{
    if (delta >= 0)
        return {FirstTrue(n, [&](std::int64_t i) { return Along(from, delta, i, n) >= low; }),
                FirstTrue(n, [&](std::int64_t i) { return Along(from, delta, i, n) > high; }) - 1};
    return {FirstTrue(n, [&](std::int64_t i) { return Along(from, delta, i, n) <= high; }),
            FirstTrue(n, [&](std::int64_t i) { return Along(from, delta, i, n) < low; }) - 1};
}
}

template <class Operation>
IPhotoCorePainter::PaintPatch PhotoCorePainterBrush::PaintStroke(unsigned x, unsigned y, bool growAlphaRect,
                                                                   bool growPaintedRect)
{
    using StrokeDetails::Along;
    using StrokeDetails::StepsWithin;

    // The brush is asked at every point: a brush set during the stroke is used from here on.
    const FramePtr stamp = m_brush ? m_brush->GetBrush() : FramePtr();
    if (m_lastX == MAX_POS)
        m_lastX = static_cast<std::int32_t>(x);
    if (m_lastY == MAX_POS)
        m_lastY = static_cast<std::int32_t>(y);
    const std::int64_t lx = m_lastX;
    const std::int64_t ly = m_lastY;
    const std::int64_t px = static_cast<std::int32_t>(x);
    const std::int64_t py = static_cast<std::int32_t>(y);
    ++m_operationCount;
    ++m_paintedCount;

    auto mask = m_alpha->GetPlane(0);
    const Conf::FrameInfo size = m_alpha->GetFrameInfo();
    Proc::CropInfo dirty{size.width, 0, size.height, 0};
    bool changed = false;
    const std::int64_t xmin = m_clipRect.left;
    const std::int64_t xmax = std::int64_t(m_clipRect.right) - 1;
    const std::int64_t ymin = m_clipRect.top;
    const std::int64_t ymax = std::int64_t(m_clipRect.bottom) - 1;
    const auto apply = [&](std::int64_t tx, std::int64_t ty, std::uint8_t v) {
        if (tx < xmin || tx > xmax || ty < ymin || ty > ymax)
            return;
        if (!Operation::Apply(mask.GetRow(std::uint32_t(ty))[tx], v))
            return;
        dirty.Apart(std::uint32_t(tx), std::uint32_t(ty));
        if (growAlphaRect)
            m_alphaRect.Apart(std::uint32_t(tx), std::uint32_t(ty));
        changed = true;
    };

    if (stamp)
    {
        const auto brush = static_cast<const Proc::IDataVideo&>(*stamp).GetPlane(0);
        const Conf::FrameInfo brushSize = stamp->GetFrameInfo();
        const std::int64_t bw = brushSize.width;
        const std::int64_t bh = brushSize.height;

        // End caps: offsets pointing against the movement around the last point, the others
        // around the new one.
        for (std::int64_t r = 0; r < bh; ++r)
        {
            const std::uint8_t* row = brush.GetRow(std::uint32_t(r));
            for (std::int64_t c = 0; c < bw; ++c)
            {
                const std::uint8_t v = row[c];
                if (v == 0)
                    continue;
                const std::int64_t dx = c - bw / 2;
                const std::int64_t dy = r - bh / 2;
                const bool behind = (ly - py) * dy > (px - lx) * dx;
                apply((behind ? lx : px) + dx, (behind ? ly : py) + dy, v);
            }
        }

        if (px != lx || py != ly)
        {
            // The cross-section, ordered by dx, then dy; the first value found for an offset stays.
            std::map<std::pair<std::int32_t, std::int32_t>, std::uint8_t> section;
            const double hw = bw * 0.5;
            const double hh = bh * 0.5;
            const double mx = double(px - lx);
            const double my = double(ly - py);
            const auto insert = [&](std::int64_t c, std::int64_t r) {
                const std::uint8_t v = brush.GetRow(std::uint32_t(r))[c];
                if (v != 0)
                    section.emplace(std::make_pair(std::int32_t(c - bw / 2), std::int32_t(r - bh / 2)), v);
            };
            if (std::llabs(py - ly) > std::llabs(px - lx))
            {
                if (bw >= 1)
                    for (double k = 0; k < bw; k += 0.42)
                    {
                        const double l = mx * (k - hw) / my + hh;
                        for (int i = -1; i <= 1; ++i)
                        {
                            const double n = l + 0.5 * i;
                            if (n < 0 || n >= bh)
                                continue;
                            insert(std::int64_t(k), std::int64_t(n));
                        }
                    }
            }
            else if (bh >= 1)
            {
                for (double j = 0; j < bh; j += 0.42)
                {
                    const double l = my * (j - hh) / mx + hw;
                    for (int i = -1; i <= 1; ++i)
                    {
                        const double n = l + 0.5 * i;
                        if (n < 0 || n >= bw)
                            continue;
                        insert(std::int64_t(n), std::int64_t(j));
                    }
                }
            }

            // The sweep, over the steps whose point lies near enough to the clip rectangle for
            // the brush to reach it; the others write nothing.
            const std::int64_t n = std::llabs(px - lx) + std::llabs(py - ly);
            const auto [firstX, lastX] = StepsWithin(lx, px - lx, n, xmin - bw, xmax + bw);
            const auto [firstY, lastY] = StepsWithin(ly, py - ly, n, ymin - bh, ymax + bh);
            const std::int64_t first = std::max(firstX, firstY);
            const std::int64_t last = std::min(lastX, lastY);
            // Walked in map order, from a flat copy.
            const std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::uint8_t>> entries(section.begin(),
                                                                                                     section.end());
            std::int64_t prevX = MAX_POS;
            std::int64_t prevY = MAX_POS;
            for (std::int64_t i = first; i <= last; ++i)
            {
                const std::int64_t sx = Along(lx, px - lx, i, n);
                const std::int64_t sy = Along(ly, py - ly, i, n);
                if (sx == prevX && sy == prevY)
                    continue;
                for (const auto& [offset, v] : entries)
                    apply(sx + offset.first, sy + offset.second, v);
                prevX = sx;
                prevY = sy;
            }
        }
    }
    m_lastX = std::int32_t(px);
    m_lastY = std::int32_t(py);

    if (!changed)
        return PaintPatch{};
    m_changed = true;
    if (growPaintedRect)
        m_paintedRect.Align(dirty);
    return GetPatch(dirty);
}
}
