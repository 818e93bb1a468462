#include <Korvel/PhotoCore/OutsideFill.h>

#include <algorithm>
#include <cstring>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
constexpr std::uint8_t WHITE = 255;

struct Span
{
    std::uint32_t y;
    std::uint32_t left;  // inclusive
    std::uint32_t right; // inclusive
};

bool Marked(const RowSpan& row)
{
    return row.first <= row.last;
}

// A scanline fill over the bytes 255 that touch emptied spans; bytes beside a row's outline span
// are 0 from the start, so only the outline spans are looked at.
class OutsideFiller
{
public:
    OutsideFiller(const WorkPlane& plane, const std::vector<RowSpan>& rows) : m_plane(plane), m_rows(rows) {}

    // Empties the run of bytes 255 around (x, y) and queues it for its neighbours.
    void EmptyRunAt(std::uint32_t x, std::uint32_t y)
    {
        std::uint8_t* row = m_plane.Row(y);
        std::uint32_t left = x, right = x;
        while (left > 0 && row[left - 1] == WHITE)
            --left;
        while (right + 1 < m_plane.width && row[right + 1] == WHITE)
            ++right;
        std::memset(row + left, 0, right - left + 1);
        m_pending.push_back({y, left, right});
    }

    // Queues an emptied span whose neighbours have not been looked at.
    void Emptied(std::uint32_t y, std::uint32_t left, std::uint32_t right) { m_pending.push_back({y, left, right}); }

    void Run()
    {
        while (!m_pending.empty())
        {
            const Span span = m_pending.back();
            m_pending.pop_back();
            if (span.y > 0)
                Look(span.y - 1, span.left, span.right);
            if (span.y + 1 < m_plane.height)
                Look(span.y + 1, span.left, span.right);
        }
    }

private:
    void Look(std::uint32_t y, std::uint32_t left, std::uint32_t right)
    {
        const RowSpan& bounds = m_rows[y];
        if (!Marked(bounds))
            return;
        left = std::max(left, bounds.first);
        right = std::min(right, bounds.last);
        const std::uint8_t* row = m_plane.Row(y);
        std::uint32_t x = left;
        while (x <= right)
        {
            if (row[x] != WHITE)
            {
                ++x;
                continue;
            }
            EmptyRunAt(x, y);
            x = m_pending.back().right + 1;
        }
    }

    const WorkPlane& m_plane;
    const std::vector<RowSpan>& m_rows;
    std::vector<Span> m_pending;
};
}

void PrepareWorkPlane(const WorkPlane& plane, const std::vector<RowSpan>& rows)
{
    for (std::uint32_t y = 0; y < plane.height; ++y)
    {
        std::uint8_t* row = plane.Row(y);
        const RowSpan& span = rows[y];
        if (!Marked(span))
        {
            std::memset(row, 0, plane.width);
            continue;
        }
        std::memset(row, 0, span.first);
        std::memset(row + span.first, WHITE, span.last - span.first + 1);
        std::memset(row + span.last + 1, 0, plane.width - span.last - 1);
    }
}

void EmptyOutside(const WorkPlane& plane, const std::vector<RowSpan>& rows)
{
    if (plane.width == 0 || plane.height == 0)
        return;
    OutsideFiller filler(plane, rows);
    // The bytes emptied from the start: beside each row's outline span, and whole rows it misses.
    for (std::uint32_t y = 0; y < plane.height; ++y)
    {
        const RowSpan& span = rows[y];
        if (!Marked(span))
            filler.Emptied(y, 0, plane.width - 1);
        else
        {
            if (span.first > 0)
                filler.Emptied(y, 0, span.first - 1);
            if (span.last + 1 < plane.width)
                filler.Emptied(y, span.last + 1, plane.width - 1);
        }
    }
    // Bytes 255 on the ring itself (where the outline lies on the ring).
    const std::uint32_t bottom = plane.height - 1, right = plane.width - 1;
    for (const std::uint32_t y : {0u, bottom})
        for (std::uint32_t x = 0; x <= right; ++x)
            if (plane.Row(y)[x] == WHITE)
                filler.EmptyRunAt(x, y);
    for (std::uint32_t y = 0; y <= bottom; ++y)
        for (const std::uint32_t x : {0u, right})
            if (plane.Row(y)[x] == WHITE)
                filler.EmptyRunAt(x, y);
    filler.Run();
}
}
