/*
 * Rectangle tools for selecting and dragging an area across screens whose union may have gaps and
 * steps. MoveRectSide moves one side and keeps a minimum size; FindBestRectangle uses it to find
 * how much of a drag stays within a region, and CorrectRectangle picks the best of three such
 * searches. CropRectByRegion cuts a rectangle to the screens and AdjustRectToScreens shifts one
 * until it fits, and CropAndAdjustRectToScreens runs the two in that order.
 */
#include "AreaSelector/RectAndPositioningTools.h"

#include "DesktopCanvas/IDesktopView.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
constexpr int kMinimumExtent = 15; // between opposite edges: at least 16 pixels

// The positions from `from` towards `to` (both included), in that order, at which a test that
// depends only on which screen columns (or rows) the moving edges cover can change its answer:
// where the low edge (at position - lowOffset) or the high edge (at position - lowOffset +
// extent - 1) meets an edge of a screen piece, or a neighbour of one. Between two of them the
// answer stays as it was, so testing only these finds the first position a unit-by-unit walk
// would find.
std::vector<int> TurningPoints(int from, int to, int lowOffset, int extent, const QRegion& screens, bool horizontal)
{
    // 64 bits, so that adding offsets to coordinates near the int limits can't overflow before the
    // range check.
    const qint64 low = std::min(from, to);
    const qint64 high = std::max(from, to);
    std::vector<int> points{from, to};
    const auto add = [&](qint64 position) {
        if (position >= low && position <= high)
            points.push_back(static_cast<int>(position));
    };
    for (const QRect& piece : screens)
    {
        const qint64 edges[] = {horizontal ? piece.left() : piece.top(), horizontal ? piece.right() : piece.bottom()};
        for (const qint64 edge : edges)
            for (qint64 near = edge - 1; near <= edge + 1; ++near)
            {
                // Both solve for the centre. With extent 100 and offset 49, a high edge at 1919
                // gives 1919 + 49 - 100 + 1 = 1869, and the rectangle then covers 1820..1919.
                add(near + lowOffset);              // the low edge at `near`
                add(near + lowOffset - extent + 1); // the high edge at `near`
            }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Callers take the first point that passes, so the order must run from `from` to `to`.
    if (to < from)
        std::reverse(points.begin(), points.end());
    return points;
}

// Moves r (same size) so that its centre goes from r's centre towards `target`: first
// horizontally until the screens cover its full width, then vertically until it lies on the
// screens entirely. The first position of each phase that a walk one unit at a time would stop
// at, found without walking every unit.
std::optional<QRect> SearchTowards(const QRect& r, const QPoint& target, const QRegion& screens)
{
    const QPoint c = r.center();
    const int halfWidth = (r.right() - r.left()) / 2;
    const int halfHeight = (r.bottom() - r.top()) / 2;
    const auto at = [&](int cx, int cy) { return QRect(QPoint(cx - halfWidth, cy - halfHeight), r.size()); };
    const int sx = target.x() < c.x() ? -1 : 1;
    // Without a stop the walk ends one step past the target.
    int cx = target.x() + sx;
    for (const int x : TurningPoints(c.x(), target.x(), halfWidth, r.width(), screens, true))
    {
        const QRect candidate = at(x, c.y());
        // Only the extent of the covered part counts: screens that reach both side edges at
        // different heights pass, and the vertical phase deals with the rest.
        if ((screens & candidate).boundingRect().width() == candidate.width())
        {
            cx = x;
            break;
        }
    }
    for (const int y : TurningPoints(c.y(), target.y(), halfHeight, r.height(), screens, false))
    {
        const QRect candidate = at(cx, y);
        if (IsRectEntirelyInRegion(candidate, screens))
            return candidate;
    }
    return std::nullopt;
}
}

const QColor defaultFrameBackgroundColor(Qt::transparent);

// An odd width puts the extra pixel at the left and top: for width 5, columns 10..19 become 7..21.
QRect GetOuterRect(const QRect& rect, int width)
{
    const int half = width / 2;
    const int before = half + (width & 1);
    return QRect(QPoint(rect.left() - before, rect.top() - before), QPoint(rect.right() + half, rect.bottom() + half));
}

QPainterPath HoledRectPainterPath(const QRectF& outer, const QRectF& inner)
{
    QPainterPath path;
    path.addRect(outer);
    QPainterPath hole;
    hole.addRect(inner);
    path -= hole;
    return path;
}

// The rectangle may span several adjoining screens, since the region is compared as a whole. An
// empty rectangle counts as inside.
bool IsRectEntirelyInRegion(const QRect& rect, const QRegion& region)
{
    return (region & rect) == QRegion(rect);
}

// For a single edge only one coordinate has a meaning and the other is 0, so compare such a point
// only with one of the same form.
QPoint GetRectSidePoint(const QRect& r, RectSide side)
{
    switch (side)
    {
    case RectSide::Center:
        // Summed in 64 bits, as two large int coordinates could overflow.
        return QPoint(static_cast<int>((qint64(r.left()) + r.right()) / 2),
                      static_cast<int>((qint64(r.top()) + r.bottom()) / 2));
    case RectSide::Left:
        return QPoint(r.left(), 0);
    case RectSide::Right:
        return QPoint(r.right(), 0);
    case RectSide::Top:
        return QPoint(0, r.top());
    case RectSide::Bottom:
        return QPoint(0, r.bottom());
    case RectSide::TopLeft:
        return r.topLeft();
    case RectSide::TopRight:
        return r.topRight();
    case RectSide::BottomLeft:
        return r.bottomLeft();
    case RectSide::BottomRight:
        return r.bottomRight();
    default:
        return QPoint(0, 0);
    }
}

// The opposite edge stays fixed and stops the moving one 15 units away. With right at 100, left
// can't pass 85, which leaves columns 85..100, 16 pixels. Center shifts the whole rectangle and
// keeps its size.
void MoveRectSide(QRect& r, RectSide side, const QPoint& p)
{
    const auto left = [&] { r.setLeft(std::min(p.x(), r.right() - kMinimumExtent)); };
    const auto right = [&] { r.setRight(std::max(p.x(), r.left() + kMinimumExtent)); };
    const auto top = [&] { r.setTop(std::min(p.y(), r.bottom() - kMinimumExtent)); };
    const auto bottom = [&] { r.setBottom(std::max(p.y(), r.top() + kMinimumExtent)); };
    switch (side)
    {
    case RectSide::Center:
        r.moveTopLeft(QPoint(p.x() - (r.right() - r.left()) / 2, p.y() - (r.bottom() - r.top()) / 2));
        break;
    case RectSide::Left:
        left();
        break;
    case RectSide::Right:
        right();
        break;
    case RectSide::Top:
        top();
        break;
    case RectSide::Bottom:
        bottom();
        break;
    case RectSide::TopLeft:
        top();
        left();
        break;
    case RectSide::TopRight:
        top();
        right();
        break;
    case RectSide::BottomLeft:
        bottom();
        left();
        break;
    case RectSide::BottomRight:
        bottom();
        right();
        break;
    default:
        break;
    }
}

double GetPointSquareLength(const QPoint& p)
{
    return static_cast<double>(p.x() * p.x() + p.y() * p.y());
}

// Tries the full drag `d` first and then ever shorter parts of it, so the first rectangle inside
// the region is the one that moved furthest. Returns `r` for a zero drag and a null rectangle when
// nothing fits.
QRect FindBestRectangle(const QRect& r, RectSide side, const QPoint& p, const QPoint& d, const QRegion& region)
{
    const int n = std::abs(d.x()) + std::abs(d.y());
    if (n == 0)
        return r;
    // One step per unit of |dx| + |dy| keeps neighbouring targets about a pixel apart. For d = (3,
    // 1) the offsets are (3, 1), (2, 1), (2, 1), (1, 0) and (0, 0).
    const double step = 1.0 / n;
    for (double k = 1.0; k >= 0.0; k -= step)
    {
        const QPoint target = p + QPoint(qRound(d.x() * k), qRound(d.y() * k));
        QRect candidate = r;
        MoveRectSide(candidate, side, target);
        // An unchanged rectangle isn't a result; without this test a drag that moves nothing would
        // count as a success.
        if (candidate != r && IsRectEntirelyInRegion(candidate, region))
            return candidate;
    }
    return QRect();
}

// Lets a blocked drag slide along a screen edge by also trying its horizontal and vertical parts
// alone. If `p` is the dragged corner, d = (30, 40) and the way down is blocked, the horizontal
// part reaches (30, 0), scores 900 and wins.
QRect CorrectRectangle(const QRect& r, RectSide side, const QPoint& p, const QPoint& d, const QRegion& region)
{
    if (std::abs(d.x()) + std::abs(d.y()) == 0)
        return r;
    const QRect candidates[] = {FindBestRectangle(r, side, p, d, region),
                                FindBestRectangle(r, side, p, QPoint(d.x(), 0), region),
                                FindBestRectangle(r, side, p, QPoint(0, d.y()), region)};
    const QRect* best = nullptr;
    int bestScore = -1;
    for (const QRect& candidate : candidates)
    {
        int score = 0;
        if (!candidate.isNull())
        {
            const QPoint moved = GetRectSidePoint(candidate, side) - p;
            score = moved.x() * moved.x() + moved.y() * moved.y();
        }
        // Strictly greater, so on a tie the full drag beats its parts. Starting at -1 makes the
        // first candidate always count, so `best` is never null.
        if (score > bestScore)
        {
            bestScore = score;
            best = &candidate;
        }
    }
    return best->isNull() ? r : *best;
}

// Prefers rectangles of at least 16 pixels both ways, so a wide but thin strip loses to a narrower
// usable one. The widest of all serves if none qualifies; an empty list gives a null rectangle.
QRect FindRectWithMaxWidth(const QVector<QRect>& rects)
{
    QRect widest;
    QRect best;
    bool found = false;
    for (const QRect& rect : rects)
    {
        if (rect.width() > widest.width())
            widest = rect;
        if (rect.width() > kMinimumExtent && rect.height() > kMinimumExtent && (!found || rect.width() > best.width()))
        {
            best = rect;
            found = true;
        }
    }
    return found ? best : widest;
}

// Keeps a single piece of the overlap, not its bounding box, which could include gaps between
// screens.
QRect CropRectByRegion(const QRect& rect, const QRegion& region)
{
    const QRegion inside = region & rect;
    QRect result = FindRectWithMaxWidth(QVector<QRect>(inside.begin(), inside.end()));
    // Grows from the top left corner, so a 10x40 piece becomes 16x40 and may reach outside the
    // region again. With no overlap the result is 16x16 at (0, 0).
    if (result.width() < kMinimumExtent + 1 || result.height() < kMinimumExtent + 1)
        result.setSize(QSize(std::max(result.width(), kMinimumExtent + 1), std::max(result.height(), kMinimumExtent + 1)));
    return result;
}

QRect AdjustRectToScreens(const QRect& r, const std::shared_ptr<DesktopCanvas::IDesktopView>& view)
{
    const QRegion screens = view->GetSceneBoundingRegion();
    if (IsRectEntirelyInRegion(r, screens))
        return r;
    const std::list<QRect> subViews = view->GetSubViewSceneRects();
    QRect best;
    qint64 bestArea = 0;
    QRect all;
    // Finds the screen that shares the largest area with `r`, and the box around all screens as a
    // second target.
    for (const QRect& screen : subViews)
    {
        const QRect overlap = screen & r;
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > bestArea)
        {
            bestArea = area;
            best = screen;
        }
        all = all | screen;
    }
    // The nearest home comes first: towards the screen that already shows most of `r`, then
    // towards the middle of the whole desktop.
    if (const auto found = SearchTowards(r, best.center(), screens))
        return *found;
    if (const auto found = SearchTowards(r, all.center(), screens))
        return *found;
    // Nowhere on either path does `r` fit at its size, so the screen's own rectangle replaces it.
    return best;
}

// Cropping comes first because its minimum size can push the result off the screens, and the
// adjustment then moves it back.
QRect CropAndAdjustRectToScreens(const QRect& rect, const std::shared_ptr<DesktopCanvas::IDesktopView>& view)
{
    return AdjustRectToScreens(CropRectByRegion(rect, view->GetSceneBoundingRegion()), view);
}
}
