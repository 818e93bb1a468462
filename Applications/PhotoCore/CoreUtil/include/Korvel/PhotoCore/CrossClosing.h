#pragma once

// The closing (a dilation, then an erosion) of a rectangle of an 8-bit mask by the 3 x 3 cross,
// which is the structuring element of the morphology effect's closing of size 1, given a row at a
// time. Pixels outside the rectangle take no part, as pixels beyond a frame take none in the
// effect: the same bytes as that closing of the rectangle cropped out. Three dilated rows are kept,
// so that the mask is read once and each closed row can go where it is needed while the cache
// still holds it.

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/Details/PlaneTemplate.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Korvel::PhotoCore::CoreUtil
{
class CrossClosing
{
public:
    // The rectangle must lie inside the mask and be non-empty.
    CrossClosing(const Proc::Details::PlaneTemplate<true>& mask, const Proc::CropInfo& area)
        : m_mask(mask), m_area(area), m_width(area.right - area.left), m_next(area.top),
          m_beyond(m_width + 2, std::uint8_t(255)), m_closed(m_width)
    {
        for (auto& row : m_dilated)
            row.assign(m_width + 2, std::uint8_t(255));
    }

    // The closed bytes of the next row of the rectangle (its width of them), from its top row on.
    // The mask's rows are read up to two rows ahead of the row given; writing a closed row back
    // into the mask in its place, once given, leaves the rows still to come as they should be.
    const std::uint8_t* Next()
    {
        const std::uint32_t y = m_next++;
        if (y == m_area.top)
            Dilate(y);
        if (y + 1 < m_area.bottom)
            Dilate(y + 1);
        // Rows beyond the rectangle take no part in the erosion: they are all 255.
        const std::uint8_t* up = y > m_area.top ? Dilated(y - 1) : m_beyond.data();
        const std::uint8_t* middle = Dilated(y);
        const std::uint8_t* down = y + 1 < m_area.bottom ? Dilated(y + 1) : m_beyond.data();
        // Each dilated row has a byte 255 on either side: the erosion's neighbours beyond the
        // rectangle take no part either.
        std::uint32_t x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= m_width; x += 16)
        {
            const __m128i low = _mm_min_epu8(Load(middle + x), Load(middle + x + 2));
            const __m128i rows = _mm_min_epu8(Load(up + x + 1), Load(down + x + 1));
            Store(m_closed.data() + x, _mm_min_epu8(_mm_min_epu8(low, rows), Load(middle + x + 1)));
        }
#endif
        for (; x < m_width; ++x)
            m_closed[x] = std::min({middle[x], middle[x + 1], middle[x + 2], up[x + 1], down[x + 1]});
        return m_closed.data();
    }

private:
    std::uint8_t* Dilated(std::uint32_t y) { return m_dilated[(y - m_area.top) % 3].data(); }

    // Row y of the rectangle dilated into its slot, after the slot's first byte; pixels beyond the
    // rectangle take no part (they count as 0).
    void Dilate(std::uint32_t y)
    {
        const std::uint8_t* row = m_mask.GetRow(y) + m_area.left;
        const std::uint8_t* up = y > m_area.top ? m_mask.GetRow(y - 1) + m_area.left : nullptr;
        const std::uint8_t* down = y + 1 < m_area.bottom ? m_mask.GetRow(y + 1) + m_area.left : nullptr;
        std::uint8_t* out = Dilated(y) + 1;
        const auto at = [&](std::uint32_t x) {
            std::uint8_t value = row[x];
            if (x > 0)
                value = std::max(value, row[x - 1]);
            if (x + 1 < m_width)
                value = std::max(value, row[x + 1]);
            if (up)
                value = std::max(value, up[x]);
            if (down)
                value = std::max(value, down[x]);
            return value;
        };
        out[0] = at(0);
        std::uint32_t x = 1;
#if defined(__SSE2__)
        for (; x + 17 <= m_width; x += 16)
        {
            __m128i value = _mm_max_epu8(_mm_max_epu8(Load(row + x - 1), Load(row + x + 1)), Load(row + x));
            if (up)
                value = _mm_max_epu8(value, Load(up + x));
            if (down)
                value = _mm_max_epu8(value, Load(down + x));
            Store(out + x, value);
        }
#endif
        for (; x < m_width; ++x)
            out[x] = at(x);
    }

#if defined(__SSE2__)
    static __m128i Load(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static void Store(std::uint8_t* at, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }
#endif

    const Proc::Details::PlaneTemplate<true> m_mask;
    const Proc::CropInfo m_area;
    const std::uint32_t m_width;
    std::uint32_t m_next;
    std::vector<std::uint8_t> m_dilated[3];
    const std::vector<std::uint8_t> m_beyond;
    std::vector<std::uint8_t> m_closed;
};
}
