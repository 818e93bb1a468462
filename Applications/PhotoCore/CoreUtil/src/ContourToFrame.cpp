#include <Korvel/PhotoCore/ContourToFrame.h>
#include <Korvel/PhotoCore/RaiseMask.h>

#include <Korvel/Proc/DataVideoFF.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
        {
            // A neighbour: the steps between give a (half a step is truncated away), then b.
            Record(b);
            return;
        }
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

namespace
{
// A stretch of work row `row`, columns left ... right inclusive.
struct Stretch
{
    std::uint32_t left;
    std::uint32_t right;
    std::uint32_t row;
};

// The work area: the outline's marks' box with a pixel around it, within the picture with its
// one-pixel border (the frame where one-based points are at home). Its rows are split into the
// runs of marked pixels and the gaps between them; a gap is outside when it lies on the area's
// ring or reaches it through gaps of the rows above and below (4-neighbours). That is what
// flooding the whole bordered picture from its edge leaves, since every pixel beyond the marks'
// box meets the edge through unmarked pixels (straight away from the box).
class CoverArea
{
public:
    CoverArea(std::uint32_t left, std::uint32_t top, std::uint32_t width, std::uint32_t height)
        : m_left(left), m_top(top), m_width(width), m_height(height), m_rowGaps(height + 1, 0)
    {
    }

    // Takes the marks, as (x, y) in bordered coordinates within the area.
    template <class Marks>
    void SplitRows(const Marks& marks)
    {
        // The marked columns of each row, sorted.
        std::vector<std::uint32_t> rowStart(m_height + 1, 0);
        for (const auto& mark : marks)
            ++rowStart[mark.y - m_top + 1];
        for (std::uint32_t j = 0; j < m_height; ++j)
            rowStart[j + 1] += rowStart[j];
        std::vector<std::uint32_t> columns(marks.size());
        std::vector<std::uint32_t> placed(rowStart.begin(), rowStart.end() - 1);
        for (const auto& mark : marks)
            columns[placed[mark.y - m_top]++] = mark.x - m_left;
        m_gaps.reserve(marks.size() + m_height);
        for (std::uint32_t j = 0; j < m_height; ++j)
        {
            const auto first = columns.begin() + rowStart[j], last = columns.begin() + rowStart[j + 1];
            std::sort(first, last);
            // The gaps before, between and after the runs of marked columns.
            std::uint32_t next = 0; // the first column past the last run
            for (auto at = first; at != last;)
            {
                const std::uint32_t runLeft = *at;
                std::uint32_t runRight = runLeft;
                while (at != last && *at <= runRight + 1)
                    runRight = std::max(runRight, *at++);
                if (runLeft > next)
                    m_gaps.push_back({next, runLeft - 1, j});
                next = runRight + 1;
            }
            if (next < m_width)
                m_gaps.push_back({next, m_width - 1, j});
            m_rowGaps[j + 1] = static_cast<std::uint32_t>(m_gaps.size());
        }
    }

    // Finds the gaps that reach the ring.
    void FindOutside()
    {
        m_outside.assign(m_gaps.size(), 0);
        std::vector<std::uint32_t> pending;
        const auto reach = [&](std::uint32_t gap) {
            if (m_outside[gap] != 0)
                return;
            m_outside[gap] = 1;
            pending.push_back(gap);
        };
        for (std::uint32_t j = 0; j < m_height; ++j)
            for (std::uint32_t gap = m_rowGaps[j]; gap < m_rowGaps[j + 1]; ++gap)
                if (j == 0 || j + 1 == m_height || m_gaps[gap].left == 0 || m_gaps[gap].right + 1 == m_width)
                    reach(gap);
        while (!pending.empty())
        {
            const Stretch& gap = m_gaps[pending.back()];
            pending.pop_back();
            if (gap.row > 0)
                ReachTouching(gap.row - 1, gap, reach);
            if (gap.row + 1 < m_height)
                ReachTouching(gap.row + 1, gap, reach);
        }
    }

    // Calls add(left, right) for the stretches of row j that are not outside, left to right.
    template <class Add>
    void CoveredStretches(std::uint32_t j, Add&& add) const
    {
        std::uint32_t next = 0;
        for (std::uint32_t gap = m_rowGaps[j]; gap < m_rowGaps[j + 1]; ++gap)
        {
            if (m_outside[gap] == 0)
                continue;
            if (m_gaps[gap].left > next)
                add(next, m_gaps[gap].left - 1);
            next = m_gaps[gap].right + 1;
        }
        if (next < m_width)
            add(next, m_width - 1);
    }

private:
    // Reaches the gaps of row j that share a column with the stretch.
    template <class Reach>
    void ReachTouching(std::uint32_t j, const Stretch& stretch, const Reach& reach) const
    {
        const auto first = m_gaps.begin() + m_rowGaps[j], last = m_gaps.begin() + m_rowGaps[j + 1];
        auto at = std::lower_bound(first, last, stretch.left,
                                   [](const Stretch& gap, std::uint32_t column) { return gap.right < column; });
        for (; at != last && at->left <= stretch.right; ++at)
            reach(static_cast<std::uint32_t>(at - m_gaps.begin()));
    }

    std::uint32_t m_left;
    std::uint32_t m_top;
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::vector<Stretch> m_gaps;
    // Row j's gaps are m_gaps[m_rowGaps[j]] ... m_gaps[m_rowGaps[j + 1] - 1].
    std::vector<std::uint32_t> m_rowGaps;
    std::vector<std::uint8_t> m_outside;
};
}

bool CoverContour(std::uint32_t width, std::uint32_t height, const std::vector<Point>& points, const Point& shift,
                  ContourCover& cover)
{
    cover.runs.clear();
    if (points.empty() || width == 0 || height == 0)
        return false;
    const std::int64_t w = width, h = height;
    const Outline outline = TraceOutline(points, width, height, shift);
    if (!outline.touchesPicture)
        return false;

    // The marks of the outline on the picture with a one-pixel border, where one-based points are
    // at home; the rectangle covers the marks on the picture.
    struct Mark
    {
        std::uint32_t x;
        std::uint32_t y;
    };
    std::vector<Mark> marks;
    marks.reserve(outline.points.size());
    Proc::CropInfo bounds{width + 1, 0, height + 1, 0};
    Proc::CropInfo marked = Proc::CropInfo::Empty();
    for (const OutlinePoint& p : outline.points)
    {
        const auto x = static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(p.x, 0), w + 1));
        const auto y = static_cast<std::uint32_t>(std::min(std::max<std::int64_t>(p.y, 0), h + 1));
        marks.push_back({x, y});
        marked.Apart(x, y);
        if (p.x >= 1 && p.y >= 1 && p.x <= w && p.y <= h)
            bounds.Apart(x - 1, y - 1);
    }

    // Where the outline leaves the picture beside the covered rows or columns, the rectangle
    // reaches the picture's edge.
    Proc::CropInfo reach = bounds;
    for (const OutlinePoint& p : outline.points)
    {
        const bool besideRows = std::int64_t(bounds.top) < p.y && p.y <= std::int64_t(bounds.bottom);
        const bool besideColumns = std::int64_t(bounds.left) < p.x && p.x <= std::int64_t(bounds.right);
        if (p.x < 0 && besideRows)
            reach.left = 0;
        if (p.y < 0 && besideColumns)
            reach.top = 0;
        if (p.x >= w + 1 && besideRows)
            reach.right = width;
        if (p.y >= h + 1 && besideColumns)
            reach.bottom = height;
    }
    bounds.Align(reach);
    cover.rect = bounds;
    if (marks.empty())
        return true;

    // The marks' box with one pixel around it, within the bordered picture.
    const std::uint32_t areaLeft = marked.left > 0 ? marked.left - 1 : 0;
    const std::uint32_t areaTop = marked.top > 0 ? marked.top - 1 : 0;
    const std::uint32_t areaRight = std::min(marked.right, width + 1);   // inclusive
    const std::uint32_t areaBottom = std::min(marked.bottom, height + 1); // inclusive
    CoverArea area(areaLeft, areaTop, areaRight - areaLeft + 1, areaBottom - areaTop + 1);
    area.SplitRows(marks);
    area.FindOutside();

    // Area pixel (i, j) is bordered position (areaLeft + i, areaTop + j), picture pixel
    // (areaLeft + i - 1, areaTop + j - 1); the border itself is not on the picture.
    const std::uint32_t fromX = std::max(areaLeft, 1u), toX = std::min(areaRight, width);
    const std::uint32_t fromY = std::max(areaTop, 1u), toY = std::min(areaBottom, height);
    for (std::uint32_t y = fromY; y <= toY; ++y)
        area.CoveredStretches(y - areaTop, [&](std::uint32_t left, std::uint32_t right) {
            const std::uint32_t from = std::max(fromX, areaLeft + left), to = std::min(toX, areaLeft + right);
            if (from <= to)
                cover.runs.push_back({y - 1, from - 1, to});
        });
    return true;
}
}

namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

void RaiseRuns(const FramePtr& mask, const std::vector<Details::CoveredRun>& runs, unsigned char value)
{
    auto plane = mask->GetPlane(0);
    for (const Details::CoveredRun& run : runs)
        RaiseTo(plane.GetRow(run.y) + run.left, run.right - run.left, value);
}

// Rows of the new mask: each row of `in` (null: zeros) copied with its runs raised to `value`.
void WriteRows(const Proc::Details::PlaneTemplate<true>* in, Proc::Details::PlaneTemplate<false>& out,
               std::uint32_t width, const std::vector<Details::CoveredRun>& runs, unsigned char value)
{
    auto run = runs.begin();
    for (std::uint32_t y = 0; y < out.GetRowCount(); ++y)
    {
        const std::uint8_t* from = in ? in->GetRow(y) : nullptr;
        std::uint8_t* to = out.GetRow(y);
        const auto keep = [&](std::uint32_t left, std::uint32_t right) {
            if (from)
                std::memcpy(to + left, from + left, right - left);
            else
                std::memset(to + left, 0, right - left);
        };
        std::uint32_t x = 0;
        for (; run != runs.end() && run->y == y; ++run)
        {
            keep(x, run->left);
            if (from)
                CopyRaised(from + run->left, to + run->left, run->right - run->left, value);
            else
                std::memset(to + run->left, value, run->right - run->left);
            x = run->right;
        }
        keep(x, width);
    }
}
}

bool ContourToFrame(const FramePtr& mask, Proc::CropInfo& rect, const std::vector<Proc::Geometry::Point<int>>& points,
                    unsigned char value)
{
    return ContourToFrame(mask, rect, points, value, {0, 0});
}

bool ContourToFrame(const FramePtr& mask, Proc::CropInfo& rect, const std::vector<Proc::Geometry::Point<int>>& points,
                    unsigned char value, const Proc::Geometry::Point<int>& shift)
{
    if (!mask)
        return false;
    const Conf::FrameInfo info = mask->GetFrameInfo();
    Details::ContourCover cover;
    if (!Details::CoverContour(info.width, info.height, points, shift, cover))
        return false;
    rect = cover.rect;
    RaiseRuns(mask, cover.runs, value);
    return true;
}

FramePtr ContourToNewFrame(const boost::intrusive_ptr<const Proc::IDataVideo>& base, const Conf::FrameInfo& size,
                           Proc::CropInfo& rect, const std::vector<Proc::Geometry::Point<int>>& points,
                           unsigned char value)
{
    const Conf::FrameInfo info = base ? base->GetFrameInfo() : size;
    Details::ContourCover cover;
    if (!Details::CoverContour(info.width, info.height, points, {0, 0}, cover))
        return nullptr;
    rect = cover.rect;
    if (base && (base->GetPixelFormat() != PIX_FMT_GRAY8 || base->GetExtraPlanesCount() != 0))
    {
        // Frames of another make keep what a full copy keeps.
        FramePtr mask = base->Copy(Proc::IDataVideo::COPY_DEEP);
        RaiseRuns(mask, cover.runs, value);
        return mask;
    }
    FramePtr mask = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, info);
    auto out = mask->GetPlane(0);
    if (base)
    {
        const auto in = base->GetPlane(0);
        WriteRows(&in, out, info.width, cover.runs, value);
        mask->SetTimeStamp(base->GetTimeStamp());
        mask->SetDuration(base->GetDuration());
    }
    else
        WriteRows(nullptr, out, info.width, cover.runs, value);
    return mask;
}
}
