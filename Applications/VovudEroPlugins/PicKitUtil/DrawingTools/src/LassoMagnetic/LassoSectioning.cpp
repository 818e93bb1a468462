/*
 * Cuts a self-crossing polygon into loops that do not share their repeated points.
 * AddSelfIntersectionPoints first makes each crossing a real point of the outline, so that a
 * crossing shows up as a repeated point. PolygonSection then counts equal points, splits the
 * outline at the repeated ones through a work queue, and sorts the loops by orientation and size.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoSectioning.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

namespace Korvel::VovudEro::LassoSectioning
{
namespace
{
struct Crossing
{
    int edge;
    QPoint point;
    std::int64_t distance2; // from the edge's start, on the outline before any insertion
};

// The squared length is enough for ordering and stays in whole numbers; the products are 64-bit
// because squares of large coordinates overflow an int.
std::int64_t Distance2(const QPoint& a, const QPoint& b)
{
    const std::int64_t dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// Edge v runs from point v - 1 to point v; edge n closes the outline.
Helper::Segment Edge(const QPolygon& polygon, int v)
{
    return Helper::Segment(polygon[v - 1], polygon[v % polygon.size()]);
}
}

void AddSelfIntersectionPoints(QPolygon& polygon)
{
    const int n = polygon.size();
    if (n < 3)
        return;
    std::vector<Crossing> records;
    // Several edges can cross one edge at the same point; it is recorded once per edge so that the
    // outline gains no doubled neighbours.
    auto record = [&](int edge, const QPoint& point) {
        const bool known = std::any_of(records.begin(), records.end(), [&](const Crossing& r) {
            return r.edge == edge && r.point == point;
        });
        if (!known)
            records.push_back({edge, point, Distance2(point, polygon[edge - 1])});
    };
    for (int v = 1; v <= n - 2; ++v)
    {
        const Helper::Segment first = Edge(polygon, v);
        // Starting at v + 2 skips the next edge, which always shares a point with edge v. Edges 1
        // and n are still compared although they share point 0.
        for (int w = v + 2; w <= n; ++w)
        {
            const Helper::Segment second = Edge(polygon, w);
            const auto [meet, point] = first & second;
            if (!meet)
                continue;
            // Each edge is tested separately: where a corner of one edge touches the middle of the
            // other, only the other edge gains a point.
            if (!first.IsEnd(point))
                record(v, point);
            if (!second.IsEnd(point))
                record(w, point);
        }
    }
    std::stable_sort(records.begin(), records.end(), [](const Crossing& a, const Crossing& b) {
        return std::tie(a.edge, a.distance2) < std::tie(b.edge, b.distance2);
    });
    // Each earlier insertion shifts later positions by one, hence the + k, which relies on the
    // sort by edge. For outline A B C D with X on edges 1 and 3, X goes in at 1 and then at 3 + 1
    // = 4, giving A X B C X D.
    for (std::size_t k = 0; k < records.size(); ++k)
        polygon.insert(records[k].edge + static_cast<int>(k), records[k].point);
}

// The caller's polygon is changed: it keeps the inserted crossing points. The result holds the
// repeated points first and the loops second.
Sections PolygonSection(QPolygon& polygon, bool orientation)
{
    AddSelfIntersectionPoints(polygon);
    std::map<QPoint, int, Helper::PointComparer> counts;
    for (const QPoint& point : polygon)
        ++counts[point];
    Sections result;
    if (static_cast<int>(counts.size()) == polygon.size())
    {
        result.second.emplace_back(polygon, Helper::GetPolygonOrientation(polygon));
        return result;
    }
    // Only repeated points stay in the map, so a lookup that fails below means the point is no
    // place to split.
    for (auto it = counts.begin(); it != counts.end();)
        it = it->second == 1 ? counts.erase(it) : std::next(it);
    for (const auto& entry : counts)
        result.first << entry.first;

    std::deque<QPolygon> queue{polygon};
    while (!queue.empty())
    {
        const QPolygon outline = std::move(queue.front());
        queue.pop_front();
        int i = 0;
        for (; i < outline.size(); ++i)
        {
            const auto found = counts.find(outline[i]);
            if (found != counts.end() && found->second >= 2)
                break;
        }
        if (i == outline.size())
        {
            // Pieces with fewer than three points or no area, such as a line traced there and
            // back, are dropped.
            const std::int64_t area2 = Helper::GetPolygonArea2(outline);
            if (outline.size() > 2 && area2 != 0)
                result.second.emplace_back(outline, Helper::GetPolygonOrientation(area2));
            continue;
        }
        const int j = outline.lastIndexOf(outline[i]);
        // Lowering the count on each split keeps the loop finite. In A X B C X D, i = 1 and j = 4,
        // which gives A X D and B C X; X then has a count of 1 and is not split again.
        --counts[outline[i]];
        queue.push_back(outline.mid(0, i + 1) + outline.mid(j + 1));
        queue.push_back(outline.mid(i + 1, j - i));
    }
    auto boxArea = [](const QPolygon& loop) {
        const QRect box = loop.boundingRect();
        return static_cast<std::int64_t>(box.width()) * box.height();
    };
    // Loops with the requested orientation come first; within each orientation the larger bounding
    // box leads.
    std::stable_sort(result.second.begin(), result.second.end(), [&](const Loop& a, const Loop& b) {
        if (a.second == b.second)
            return boxArea(a.first) > boxArea(b.first);
        return a.second == orientation;
    });
    return result;
}
}
