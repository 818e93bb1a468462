#pragma once

// The integer geometry of the lasso: segments with side, containment and crossing tests, the
// point order of sorts and sets, the signed area and orientation of an outline, clamping into the
// picture, and the placing of a point handle so that it keeps its size on screen at any zoom.
// Products of coordinates are taken in 64 bits, so outlines far beyond the screen's size keep
// their orientation and crossings.

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRect>

#include <cstdint>
#include <utility>

namespace Korvel::VovudEro
{
class PointButtonItem;

namespace Helper
{
// A segment as its first end and its direction; the second end is start + delta.
template <class T>
struct SegmentT
{
    SegmentT(const T& from, const T& to) : start(from), delta(to - from) {}

    T End() const { return start + delta; }

    bool IsEnd(const T& p) const { return p == start || p == End(); }

    // The side value of the point: 0 on the segment's line, the sign tells the side.
    std::int64_t operator()(const T& p) const
    {
        return Wide(start.x() - p.x()) * delta.y() - Wide(start.y() - p.y()) * delta.x();
    }

    // Whether the point lies on the closed segment.
    bool Contains(const T& p) const
    {
        if (Wide(start.x() - p.x()) * delta.y() != Wide(start.y() - p.y()) * delta.x())
            return false;
        return InRange(p.x(), start.x(), delta.x()) && InRange(p.y(), start.y(), delta.y());
    }

    // The point at the fraction t of the way from start to the second end.
    T operator>>(double t) const { return start + T(qRound(delta.x() * t), qRound(delta.y() * t)); }

    bool operator||(const SegmentT& o) const { return Wide(o.delta.x()) * delta.y() == Wide(o.delta.y()) * delta.x(); }

    // The side values of the other segment's two ends.
    std::pair<std::int64_t, std::int64_t> operator[](const SegmentT& o) const
    {
        return {(*this)(o.start), (*this)(o.End())};
    }

    // Whether the two closed segments meet, and where; parallel segments never meet.
    std::pair<bool, T> operator&(const SegmentT& o) const
    {
        const std::pair<bool, T> none(false, T(0, 0));
        if (*this || o)
            return none;
        const std::int64_t a = (*this)(o.start);
        const std::int64_t b = (*this)(o.End());
        if (a != 0 && b != 0 && (a > 0) == (b > 0))
            return none;
        const std::int64_t c = o(start);
        const std::int64_t d = o(End());
        if (c != 0 && d != 0 && (c > 0) == (d > 0))
            return none;
        return {true, *this >> (static_cast<double>(c) / static_cast<double>(c - d))};
    }

    T start;
    T delta;

private:
    static std::int64_t Wide(int value) { return value; }
    static bool InRange(int value, int from, int length)
    {
        const std::int64_t low = length < 0 ? Wide(from) + length : from;
        const std::int64_t high = length < 0 ? Wide(from) : Wide(from) + length;
        return value >= low && value <= high;
    }
};

using Segment = SegmentT<QPoint>;

// Left to right, then top to bottom.
template <class T>
struct PointComparerT
{
    bool operator()(const T& a, const T& b) const { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); }
};

using PointComparer = PointComparerT<QPoint>;

// Twice the signed area: negative for an outline that runs clockwise on the screen (y down).
// 0 for an empty outline and for a single point.
std::int64_t GetPolygonArea2(const QPolygon& polygon);
// True for a clockwise outline (on the screen).
bool GetPolygonOrientation(std::int64_t area2);
bool GetPolygonOrientation(const QPolygon& polygon);
// Clamps the point into a rectangle of this size at the origin (the rectangle's position is
// not used).
QPoint& CheckBounds(QPoint& point, const QRect& rect);
// Centres the handle on the scene point and scales it against the zoom of its scene's first
// view; a handle whose scene has no view is placed unscaled.
void FixPositionBtn(const QPointF& pos, PointButtonItem* button);
}
}
