/*
 * Combines overlapping outlines by painting them into one mask and tracing the contours of the
 * result. Merge() first collects the key points, which are the outlines' own points and the
 * crossings between them, then paints the mask and has its contours found. Order() gives the
 * contours their sequence and minus flags. TraceContour() turns each pixel contour back into a few
 * points by snapping to the key points, and TidyUp() cleans the result and puts anchors lying on
 * its edges back in. An empty result means that nothing selectable is left.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMerge.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>

#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <utility>

namespace Korvel::VovudEro::LassoMerge
{
namespace
{
constexpr int MASK_FORMAT = 8;
// A squared distance: an offset of (2, 2) gives 8 and still snaps, (3, 0) gives 9 and does not.
constexpr int SNAP_DISTANCE2 = 8;
// Every point within SNAP_DISTANCE2 lies within this many pixels on each axis.
constexpr int SNAP_REACH = 2;

// Edge k of an outline runs from point k back to point k - 1 (the last point before point 0).
Helper::Segment EdgeOf(const QPolygon& polygon, int k)
{
    return Helper::Segment(polygon[k], polygon[k == 0 ? polygon.size() - 1 : k - 1]);
}

QRect BoxOf(const Helper::Segment& edge)
{
    return QRect(edge.start, edge.End()).normalized();
}

std::int64_t Distance2(const QPoint& a, const QPoint& b)
{
    const std::int64_t dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The key point the contour point snaps to: the only one at the smallest distance, when that
// distance is at most SNAP_DISTANCE2. Such points lie in a 5 x 5 window, so only that is looked at.
bool SnapTarget(const KeyPoints& keys, const QPoint& c, QPoint& target)
{
    // The search relies on KeyPoints being sorted by x and then by y. A tie counts as no target:
    // with keys at (10, 10) and (14, 10), the contour point (12, 10) is 4 away from both and snaps
    // to neither. The target may have been written even when the result is false, so it must be
    // ignored then.
    std::int64_t best = SNAP_DISTANCE2 + 1;
    bool unique = false;
    for (int x = c.x() - SNAP_REACH; x <= c.x() + SNAP_REACH; ++x)
        for (auto it = keys.lower_bound(QPoint(x, c.y() - SNAP_REACH)); it != keys.end() && it->x() == x
                                                                          && it->y() <= c.y() + SNAP_REACH;
             ++it)
        {
            const std::int64_t d = Distance2(*it, c);
            if (d < best)
            {
                best = d;
                target = *it;
                unique = true;
            }
            else if (d == best)
                unique = false;
        }
    return unique;
}

void AppendUnlessLast(QPolygon& polygon, const QPoint& point)
{
    if (polygon.isEmpty() || polygon.last() != point)
        polygon << point;
}

// Inserts every point of `anchors`, in order, into the first edge of `n` (from point i - 1 to
// point i, the closing edge last) that holds it, unless it is an end of that edge. Points put
// into an edge split it into collinear parts, so the first part holding a later point belongs to
// the first original edge holding it: edges are looked up in a grid of their bounding boxes, and
// the points of each edge are sorted along it.
void InsertOnEdges(QPolygon& n, const QPolygon& anchors)
{
    const int m = n.size();
    if (m == 0 || anchors.isEmpty())
        return;
    constexpr int CELL = 32;
    const QRect bounds = n.boundingRect();
    const int columns = bounds.width() / CELL + 1, rows = bounds.height() / CELL + 1;
    // Each cell lists the edges whose bounding box touches it. Edge i runs from point i - 1 to
    // point i % m, so the numbers start at 1.
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    auto cellOf = [&](const QPoint& p) {
        return std::make_pair((p.x() - bounds.left()) / CELL, (p.y() - bounds.top()) / CELL);
    };
    for (int i = 1; i <= m; ++i)
    {
        const QRect box = QRect(n[i - 1], n[i % m]).normalized();
        const auto [left, top] = cellOf(box.topLeft());
        const auto [right, bottom] = cellOf(box.bottomRight());
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)].push_back(i);
    }
    // Per original edge: the points put into it with their squared distance from its start.
    std::vector<std::vector<std::pair<std::int64_t, QPoint>>> inserted(static_cast<std::size_t>(m) + 1);
    for (const QPoint& k : anchors)
    {
        // A point outside the bounds lies on no edge, and cellOf() would give it an index outside
        // the grid.
        if (!bounds.contains(k))
            continue;
        const auto [x, y] = cellOf(k);
        // m + 1 stands for no edge found.
        int first = m + 1;
        for (int i : cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)])
            if (i < first && Helper::Segment(n[i - 1], n[i % m]).Contains(k))
                first = i;
        if (first > m)
            continue;
        const QPoint& start = n[first - 1];
        if (k == start || k == n[first % m])
            continue;
        auto& points = inserted[static_cast<std::size_t>(first)];
        const std::pair<std::int64_t, QPoint> entry(Distance2(k, start), k);
        // On one edge, equal distances from the start mean the same point, so a repeated anchor is
        // found here and dropped. On the edge from (0, 0) to (10, 0), the anchors (7, 0), (3, 0),
        // (7, 0) have distances 49, 9 and 49, and leave (3, 0), (7, 0).
        const auto at = std::lower_bound(points.begin(), points.end(), entry,
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (at == points.end() || at->second != k)
            points.insert(at, entry);
    }
    QPolygon result;
    result.reserve(m + static_cast<int>(anchors.size()));
    for (int i = 1; i <= m; ++i)
    {
        result << n[i - 1];
        for (const auto& entry : inserted[static_cast<std::size_t>(i)])
            result << entry.second;
    }
    n = result;
}

void TidyUp(QPolygon& n, const QPolygon& anchors)
{
    // The closing edge is implied, so repeats of the first point at the end are removed. An
    // outline whose points are all equal ends up empty.
    while (!n.isEmpty() && n.last() == n.first())
        n.removeLast();
    // Runs from the end to the start, so a removal does not shift the points still to be visited.
    if (n.size() >= 3)
        for (int y = n.size() - 2; y >= 1;)
        {
            if (y + 1 < n.size() && n[y - 1] == n[y + 1])
            {
                // The higher index goes first, so that y - 1 still names the right point. The
                // point at y then moves to y - 1, and y - 2 is the one before it.
                n.remove(y + 1);
                n.remove(y - 1);
                y -= 2;
            }
            else
                --y;
        }
    // The loop above does not reach the two ends of the list. Here the neighbours of point 0 are
    // compared across the seam, and both are dropped when they are equal.
    if (n.size() > 3 && n[1] == n.last())
    {
        QPolygon kept;
        kept << n[0];
        for (int i = 2; i < n.size() - 1; ++i)
            kept << n[i];
        n = kept;
    }
    // The same for the neighbours of the last point: A B C A D becomes B C D.
    if (n.size() >= 4 && n[0] == n[n.size() - 2])
    {
        QPolygon kept = n.mid(1, n.size() - 3);
        kept << n.last();
        n = kept;
    }
    // The removals above can bring equal points together, so repeats in a row are dropped.
    QPolygon unique;
    for (const QPoint& point : n)
        AppendUnlessLast(unique, point);
    n = unique;
    // Comes after the clean-up, because the anchors have to be matched to the edges that remain.
    InsertOnEdges(n, anchors);
    const QRect box = n.boundingRect();
    // Anything less than three pixels wide or high is discarded; Merge() then leaves the empty
    // outline out.
    if (box.width() < 3 || box.height() < 3)
        n.clear();
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateEffect(const std::string& classId)
{
    return Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(classId, Proc::ImplNames::DEFAULT);
}

// Outer outlines first with `firstMinus`, then breadth-first their holes with the opposite flag,
// the islands in the holes with `firstMinus` again.
std::vector<std::pair<int, bool>> Order(const std::vector<std::array<std::int32_t, 4>>& hierarchy, bool firstMinus)
{
    // Siblings are followed through slot 0 and holes through slot 2; the start is an entry with -1
    // in slots 1 and 3. For an outline 0 with hole 1 and island 2 in that hole, firstMinus false
    // gives (0, false), (1, true), (2, false). Without a start entry the order is empty.
    std::vector<std::pair<int, bool>> order;
    const int count = static_cast<int>(hierarchy.size());
    int start = 0;
    while (start < count && !(hierarchy[start][1] == -1 && hierarchy[start][3] == -1))
        ++start;
    if (start == count)
        return order;
    auto valid = [count](int index) { return index >= 0 && index < count; };
    std::deque<std::pair<int, bool>> queue{{start, firstMinus}};
    // This limit and the step count below end the walk even if the links form a cycle.
    while (!queue.empty() && order.size() <= static_cast<std::size_t>(count))
    {
        const auto [index, minus] = queue.front();
        queue.pop_front();
        order.emplace_back(index, minus);
        // Only the first of a row of siblings queues the others, so they are not queued again by
        // each one.
        if (hierarchy[index][1] == -1)
            for (int next = hierarchy[index][0], steps = 0; valid(next) && steps < count; next = hierarchy[next][0], ++steps)
                queue.emplace_back(next, minus);
        if (valid(hierarchy[index][2]))
            queue.emplace_back(hierarchy[index][2], !minus);
    }
    return order;
}
}

KeyPoints CrossingsBetween(const std::vector<Outline>& outlines)
{
    KeyPoints crossings;
    // Written as i + 1 < size, because size() - 1 would wrap around for an empty list. Only pairs
    // of different outlines are compared; crossings within one outline are left to
    // CheckSelfIntersection().
    for (std::size_t i = 0; i + 1 < outlines.size(); ++i)
    {
        const QPolygon& first = outlines[i].points;
        const QRect firstBox = first.boundingRect();
        for (std::size_t j = i + 1; j < outlines.size(); ++j)
        {
            const QPolygon& second = outlines[j].points;
            if (first.isEmpty() || second.isEmpty() || !firstBox.intersects(second.boundingRect()))
                continue;
            // Only edges reaching into the overlap of the two outlines can meet.
            const QRect overlap = firstBox.intersected(second.boundingRect());
            // Gathered once per pair, so that each edge of the first outline is tested only
            // against edges that can matter.
            std::vector<std::pair<Helper::Segment, QRect>> near;
            for (int b = 0; b < second.size(); ++b)
            {
                const Helper::Segment other = EdgeOf(second, b);
                const QRect box = BoxOf(other);
                if (box.intersects(overlap))
                    near.emplace_back(other, box);
            }
            for (int a = 0; a < first.size(); ++a)
            {
                const Helper::Segment edge = EdgeOf(first, a);
                const QRect box = BoxOf(edge);
                if (!box.intersects(overlap))
                    continue;
                for (const auto& [other, otherBox] : near)
                {
                    if (!box.intersects(otherBox))
                        continue;
                    const auto [meet, point] = edge & other;
                    if (meet)
                        crossings.insert(point);
                }
            }
        }
    }
    return crossings;
}

boost::intrusive_ptr<Proc::IDataVideo> PaintMask(const std::vector<Outline>& outlines, bool firstMinus,
                                                 const Conf::FrameInfo& size,
                                                 const boost::intrusive_ptr<Proc::IDataVideo>& alphaMask)
{
    boost::intrusive_ptr<Proc::IDataVideo> mask =
        Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(MASK_FORMAT), size);
    mask->Fill(Proc::Color::Black(0));
    const auto draw = CreateEffect(Proc::SettingsEffectDrawContours::CLASS_ID);
    // Later outlines paint over earlier ones, so their order decides the result. An outline with
    // the first one's flag adds white, one with the other flag cuts its area out in black.
    for (const Outline& outline : outlines)
    {
        if (outline.points.isEmpty())
            continue;
        Proc::Contour contour;
        contour.reserve(static_cast<std::size_t>(outline.points.size()));
        for (const QPoint& point : outline.points)
            contour.push_back({point.x(), point.y()});
        draw->SetSettings(Proc::SettingsEffectDrawContours(
            contour, outline.minus == firstMinus ? Proc::Color::White(0) : Proc::Color::Black(0)));
        draw->Process(mask);
    }
    // The alpha mask does not clip the painted area. It only decides whether there is a selection:
    // one painted pixel with alpha above zero is enough, and without any the result is null.
    if (!alphaMask || !mask)
        return mask;
    const auto visible = static_cast<const Proc::IDataVideo&>(*alphaMask).GetPlane(0);
    const auto painted = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
    // The two frames may differ in size, so only the area they share is compared.
    const std::uint32_t width = std::min(size.width, alphaMask->GetFrameInfo().width);
    const std::uint32_t height = std::min(size.height, alphaMask->GetFrameInfo().height);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::uint8_t* a = visible.GetRow(y);
        const std::uint8_t* m = painted.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x)
            if (a[x] != 0 && m[x] != 0)
                return mask;
    }
    return nullptr;
}

QPolygon TraceContour(const QPolygon& contour, const KeyPoints& keys, QPolygon& anchors)
{
    // A contour point that is a key point is kept, one close to a key point is replaced by it, and
    // any other stays only if it is a sharp corner.
    QPolygon n;
    const int m = contour.size();
    for (int i = 0; i < m; ++i)
    {
        const QPoint& c = contour[i];
        if (keys.count(c))
        {
            AppendUnlessLast(n, c);
            continue;
        }
        QPoint target;
        if (SnapTarget(keys, c, target))
        {
            AppendUnlessLast(n, target);
            continue;
        }
        const QPoint toNext = contour[(i + 1) % m] - c;
        const QPoint toPrevious = contour[(i + m - 1) % m] - c;
        // Keeps turns of 90 degrees or sharper. Neighbours at (1, 0) and (0, 1) give 0, so the
        // point stays; (1, 0) and (-1, 1) give -1, so a slight bend is dropped as part of a line.
        if (QPoint::dotProduct(toNext, toPrevious) >= 0 && (n.isEmpty() || n.last() != c))
        {
            n << c;
            // A corner that comes from the mask and not from a drawn point becomes an anchor as
            // well. The list belongs to Merge() and grows from contour to contour.
            anchors << c;
        }
    }
    TidyUp(n, anchors);
    return n;
}

std::vector<Rebuilt> Merge(const std::vector<Outline>& outlines, bool firstMinus, const Conf::FrameInfo& size,
                           const boost::intrusive_ptr<Proc::IDataVideo>& alphaMask)
{
    KeyPoints keys = CrossingsBetween(outlines);
    QPolygon anchors;
    anchors.reserve(static_cast<int>(keys.size()));
    // Done before the outline points join keys below; otherwise each of them would become an
    // anchor too.
    for (const QPoint& point : keys)
        anchors << point;
    for (const Outline& outline : outlines)
    {
        anchors += outline.anchors;
        keys.insert(outline.points.begin(), outline.points.end());
    }
    boost::intrusive_ptr<Proc::IDataVideo> mask = PaintMask(outlines, firstMinus, size, alphaMask);
    std::vector<Rebuilt> rebuilt;
    if (!mask)
        return rebuilt;

    // TraceContour() judges corners by a point's direct neighbours, so the contours are requested
    // without approximation.
    Proc::SettingsEffectFindContours settings({}, Proc::SettingsEffectFindContours::APPROX_NONE);
    settings.flag = true;
    const auto find = CreateEffect(Proc::SettingsEffectFindContours::CLASS_ID);
    find->SetSettings(settings);
    find->Process(mask);
    // Settings of another type throw std::bad_cast, which CheckIntersection() catches and logs.
    const auto found = dynamic_cast<const Proc::SettingsEffectFindContours&>(find->GetSettingsBase());
    // Order() returns indices into the hierarchy that are used on the contours, so the two lists
    // must match in length.
    if (found.hierarchy.size() != found.contours.size())
        return rebuilt;
    for (const auto& [index, minus] : Order(found.hierarchy, firstMinus))
    {
        const Proc::Contour& contour = found.contours[static_cast<std::size_t>(index)];
        if (contour.size() < 3)
            continue;
        QPolygon traced;
        traced.reserve(static_cast<int>(contour.size()));
        for (const auto& point : contour)
            traced << QPoint(point.x, point.y);
        QPolygon n = TraceContour(traced, keys, anchors);
        // TidyUp() may have emptied the outline or left too few points to enclose an area. The
        // anchors stored are those gathered up to this contour.
        if (n.size() > 2)
            rebuilt.push_back({n, minus, anchors});
    }
    return rebuilt;
}
}
