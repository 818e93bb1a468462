#include <Korvel/PhotoCore/ContourToFrame.h>
#include <Korvel/PhotoCore/OutsideFill.h>
#include <Korvel/PhotoCore/RaiseMask.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IFactoryDataVideo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
namespace Details
{
namespace
{
using Point = Proc::Geometry::Point<int>;

std::int64_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return std::min(std::max(value, low), high);
}

// a + d * k / n, truncated toward zero, for |d| <= n: taken for k = 1, 2, ... in turn it adds
// without dividing; any other k is computed in full (the product needs more than 64 bits for
// points far apart).
class SegmentSteps
{
public:
    SegmentSteps(std::int64_t a, std::int64_t d, std::int64_t n)
        : m_a(a), m_size(static_cast<std::uint64_t>(d < 0 ? -d : d)), m_negative(d < 0),
          m_n(static_cast<std::uint64_t>(n))
    {
    }

    std::int64_t At(std::int64_t k)
    {
        if (k == m_k + 1)
        {
            m_rest += m_size;
            while (m_rest >= m_n)
            {
                m_rest -= m_n;
                ++m_quotient;
            }
        }
        else if (k != m_k)
        {
            const unsigned __int128 product = static_cast<unsigned __int128>(m_size) * static_cast<std::uint64_t>(k);
            m_quotient = static_cast<std::uint64_t>(product / m_n);
            m_rest = static_cast<std::uint64_t>(product % m_n);
        }
        m_k = k;
        const auto quotient = static_cast<std::int64_t>(m_quotient);
        return m_negative ? m_a - quotient : m_a + quotient;
    }

private:
    std::int64_t m_a;
    std::uint64_t m_size;
    bool m_negative;
    std::uint64_t m_n;
    std::int64_t m_k = 0;
    std::uint64_t m_quotient = 0;
    std::uint64_t m_rest = 0;
};

// The integer part of the length of (dx, dy), exact for every pair of 32-bit points.
std::int64_t WholeLength(std::int64_t dx, std::int64_t dy)
{
    const unsigned __int128 square = static_cast<unsigned __int128>(static_cast<__int128>(dx) * dx)
                                     + static_cast<unsigned __int128>(static_cast<__int128>(dy) * dy);
    auto n = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(square)));
    while (n > 0 && static_cast<unsigned __int128>(n) * static_cast<unsigned __int128>(n) > square)
        --n;
    while (static_cast<unsigned __int128>(n + 1) * static_cast<unsigned __int128>(n + 1) <= square)
        ++n;
    return n;
}

// Walks the densified polygon and records the outline between its points. Everything beyond one
// pixel outside the border ring is held on that pixel: the marks, the rectangle and the reach
// beyond the picture's edges come out the same, so a run of points that all hold on one place
// is passed over without walking it.
class OutlineWalker
{
public:
    OutlineWalker(std::int64_t width, std::int64_t height) : m_width(width), m_height(height) {}

    OutlinePoint Hold(const OutlinePoint& p) const
    {
        return {Clamp(p.x, -1, m_width + 2), Clamp(p.y, -1, m_height + 2)};
    }
    static bool Same(const OutlinePoint& a, const OutlinePoint& b) { return a.x == b.x && a.y == b.y; }

    // The next point of the densified polygon; `walk` false when the points passed over since
    // the last one all hold on the same place as both ends.
    void Add(const OutlinePoint& p, bool walk)
    {
        if (p.x > 0 && p.x <= m_width && p.y > 0 && p.y <= m_height)
            m_outline.touchesPicture = true;
        if (m_count++ > 0)
        {
            if (walk)
                Walk(m_last, p);
            else
            {
                Record(m_last);
                Record(p);
            }
        }
        m_last = p;
    }

    Outline Take() { return std::move(m_outline); }
    void CountComputed() { ++m_outline.pointsComputed; }

private:
    // a, then the points between a and b in |dx| + |dy| steps, ending on b.
    void Walk(const OutlinePoint& a, const OutlinePoint& b)
    {
        Record(a);
        const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
        const std::int64_t m = std::llabs(dx) + std::llabs(dy);
        SegmentSteps xs(a.x, dx, m), ys(a.y, dy, m);
        for (std::int64_t k = 1; k <= m; ++k)
            Record({xs.At(k), ys.At(k)});
    }

    void Record(const OutlinePoint& p)
    {
        const OutlinePoint held = Hold(p);
        if (!m_outline.points.empty() && Same(m_outline.points.back(), held))
            return;
        m_outline.points.push_back(held);
    }

    std::int64_t m_width;
    std::int64_t m_height;
    Outline m_outline;
    OutlinePoint m_last;
    std::size_t m_count = 0;
};
}

Outline TraceOutline(const std::vector<Point>& points, std::uint32_t width, std::uint32_t height, const Point& shift)
{
    OutlineWalker walker(width, height);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const OutlinePoint a{std::int64_t(points[i].x) + shift.x, std::int64_t(points[i].y) + shift.y};
        const std::int64_t dx = std::int64_t(points[i + 1].x) - points[i].x;
        const std::int64_t dy = std::int64_t(points[i + 1].y) - points[i].y;
        const std::int64_t n = WholeLength(dx, dy);
        // The whole length is at least |dx| and |dy|.
        SegmentSteps xs(a.x, dx, n), ys(a.y, dy, n);
        auto at = [&](std::int64_t k) {
            walker.CountComputed();
            return OutlinePoint{xs.At(k), ys.At(k)};
        };
        walker.Add(a, true);
        OutlinePoint last = a;
        std::int64_t k = 1;
        while (k <= n)
        {
            const OutlinePoint held = walker.Hold(last);
            OutlinePoint next = at(k);
            if (!OutlineWalker::Same(walker.Hold(next), held))
            {
                if (!OutlineWalker::Same(next, last))
                    walker.Add(next, true);
                last = next;
                ++k;
                continue;
            }
            // Both coordinates move one way along the segment, so the points holding on the same
            // place form one run: find its end and pass over it.
            std::int64_t low = k, high = n;
            if (low < high && !OutlineWalker::Same(walker.Hold(at(low + 1)), held))
                high = low;
            while (low < high)
            {
                const std::int64_t middle = low + (high - low + 1) / 2;
                if (OutlineWalker::Same(walker.Hold(at(middle)), held))
                    low = middle;
                else
                    high = middle - 1;
            }
            next = at(low);
            if (!OutlineWalker::Same(next, last))
                walker.Add(next, false);
            last = next;
            k = low + 1;
        }
    }
    return walker.Take();
}
}

bool ContourToFrame(const boost::intrusive_ptr<Proc::IDataVideo>& mask, Proc::CropInfo& rect,
                    const std::vector<Proc::Geometry::Point<int>>& points, unsigned char value)
{
    return ContourToFrame(mask, rect, points, value, {0, 0});
}

bool ContourToFrame(const boost::intrusive_ptr<Proc::IDataVideo>& mask, Proc::CropInfo& rect,
                    const std::vector<Proc::Geometry::Point<int>>& points, unsigned char value,
                    const Proc::Geometry::Point<int>& shift)
{
    if (!mask || points.empty())
        return false;
    const Conf::FrameInfo info = mask->GetFrameInfo();
    const std::int64_t width = info.width, height = info.height;
    const Details::Outline outline = Details::TraceOutline(points, info.width, info.height, shift);
    if (!outline.touchesPicture)
        return false;

    // The marks of the outline on a frame with a one-pixel border around the picture, where
    // one-based points are at home; the rectangle covers the marks on the picture.
    struct Mark
    {
        std::uint32_t x;
        std::uint32_t y;
    };
    std::vector<Mark> marks;
    marks.reserve(outline.points.size());
    Proc::CropInfo bounds{info.width + 1, 0, info.height + 1, 0};
    Proc::CropInfo marked = Proc::CropInfo::Empty();
    for (const Details::OutlinePoint& p : outline.points)
    {
        const auto x = static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(p.x, 0), width + 1));
        const auto y = static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(p.y, 0), height + 1));
        marks.push_back({x, y});
        marked.Apart(x, y);
        if (p.x >= 1 && p.y >= 1 && p.x <= width && p.y <= height)
            bounds.Apart(x - 1, y - 1);
    }

    // Where the outline leaves the picture beside the covered rows or columns, the rectangle
    // reaches the picture's edge.
    Proc::CropInfo reach = bounds;
    for (const Details::OutlinePoint& p : outline.points)
    {
        const bool besideRows = std::int64_t(bounds.top) < p.y && p.y <= std::int64_t(bounds.bottom);
        const bool besideColumns = std::int64_t(bounds.left) < p.x && p.x <= std::int64_t(bounds.right);
        if (p.x < 0 && besideRows)
            reach.left = 0;
        if (p.y < 0 && besideColumns)
            reach.top = 0;
        if (p.x >= width + 1 && besideRows)
            reach.right = info.width;
        if (p.y >= height + 1 && besideColumns)
            reach.bottom = info.height;
    }
    bounds.Align(reach);
    rect = bounds;
    if (marks.empty())
        return true;

    // Every pixel outside the marks' box meets the border through unmarked pixels (straight away
    // from the box), so it lies outside the polygon; only the box with one pixel around it, within
    // the bordered frame, is worked on. Its own outer ring then stands for the border.
    const std::uint32_t areaLeft = marked.left > 0 ? marked.left - 1 : 0;
    const std::uint32_t areaTop = marked.top > 0 ? marked.top - 1 : 0;
    const std::uint32_t areaRight = std::min(marked.right, info.width + 1);   // inclusive
    const std::uint32_t areaBottom = std::min(marked.bottom, info.height + 1); // inclusive
    Conf::FrameInfo workInfo = info;
    workInfo.width = areaRight - areaLeft + 1;
    workInfo.height = areaBottom - areaTop + 1;
    boost::intrusive_ptr<Proc::IDataVideo> work =
        Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(8), workInfo);
    auto plane = work->GetPlane(0);
    const WorkPlane area{plane.GetRow(0), std::size_t(plane.GetStride()), workInfo.width, workInfo.height};
    std::vector<RowSpan> rows(workInfo.height);
    for (const Mark& mark : marks)
    {
        RowSpan& row = rows[mark.y - areaTop];
        const std::uint32_t x = mark.x - areaLeft;
        if (row.first > row.last)
            row = {x, x};
        else
        {
            row.first = std::min(row.first, x);
            row.last = std::max(row.last, x);
        }
    }
    PrepareWorkPlane(area, rows);
    for (const Mark& mark : marks)
        area.Row(mark.y - areaTop)[mark.x - areaLeft] = 128;

    // Empty the outside: every white byte that reaches the outer ring through white neighbours.
    EmptyOutside(area, rows);

    // What is left of the work area on the picture raises the mask: work pixel (i, j) is bordered
    // position (areaLeft + i, areaTop + j), picture pixel (areaLeft + i - 1, areaTop + j - 1).
    const std::uint32_t fromX = std::max(areaLeft, 1u), toX = std::min(areaRight, info.width);
    const std::uint32_t fromY = std::max(areaTop, 1u), toY = std::min(areaBottom, info.height);
    auto target = mask->GetPlane(0);
    // Beside a row's outline span the work bytes are all 0.
    for (std::uint32_t y = fromY; y <= toY; ++y)
    {
        const RowSpan& span = rows[y - areaTop];
        if (span.first > span.last)
            continue;
        const std::uint32_t left = std::max(fromX, areaLeft + span.first);
        const std::uint32_t right = std::min(toX, areaLeft + span.last);
        if (left > right)
            continue;
        const std::uint8_t* in = area.Row(y - areaTop) + (left - areaLeft);
        std::uint8_t* out = target.GetRow(y - 1) + (left - 1);
        RaiseWhereSet(in, out, right - left + 1, value);
    }
    return true;
}
}
