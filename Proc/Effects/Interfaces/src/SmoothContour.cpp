/*
 * Smooths an integer outline in a chain of stateless steps: measure, resample, densify if needed,
 * convolve, then round and thin out. Coordinates stay real until the last step, so rounding
 * happens once. The early returns in SmoothContour also establish what the helpers rely on:
 * Resample needs at least one point, and Densify must not get an empty list. Densifying to twice
 * the kernel length keeps every neighbour index in Convolve within range after a single wrap or
 * reflection.
 */
#include "SmoothingKernel.h"

#include <Korvel/Proc/SmoothContour.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <map>

namespace Korvel::Proc
{
namespace
{
using IntPoint = Geometry::Point<int>;
using RealPoint = Geometry::Point<double>;

double Distance(IntPoint const& a, IntPoint const& b)
{
    // Widened before subtracting, so the difference of two distant coordinates does not overflow
    // int.
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double Distance(RealPoint const& a, RealPoint const& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double TotalLength(std::vector<IntPoint> const& points, bool closed)
{
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    if (closed && !points.empty())
        length += Distance(points.back(), points.front());
    return length;
}

// Splits every segment into pieces of about `spacing`; a segment's end point belongs to the next.
std::vector<RealPoint> Resample(std::vector<IntPoint> const& points, bool closed, double spacing)
{
    std::vector<RealPoint> result;
    auto segment = [&](IntPoint const& a, IntPoint const& b) {
        // A segment without length gives 0 pieces, so repeated points disappear here. The last
        // point of an open outline is not emitted: a single segment of 50 at spacing 50 yields
        // just its start.
        const int pieces = static_cast<int>(std::ceil(Distance(a, b) / spacing) + 0.1);
        for (int j = 0; j < pieces; ++j)
            result.push_back({static_cast<double>(b.x - a.x) * j / pieces + a.x,
                              static_cast<double>(b.y - a.y) * j / pieces + a.y});
    };
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i]);
    if (closed)
        segment(points.back(), points.front());
    return result;
}

// Halves the longest segment (the earliest among equal ones) until the outline holds `wanted`
// points.
std::vector<RealPoint> Densify(std::vector<RealPoint> const& points, bool closed, std::size_t wanted)
{
    using Position = std::list<RealPoint>::iterator;
    // A list keeps its iterators valid when points are inserted, and the map below stores such
    // iterators as segment starts.
    std::list<RealPoint> list(points.begin(), points.end());
    std::multimap<double, Position, std::greater<double>> longest;
    for (Position it = list.begin(); std::next(it) != list.end(); ++it)
        longest.emplace(Distance(*it, *std::next(it)), it);
    if (closed)
    {
        // The closing segment starts at the last real point, so it is recorded before the copy of
        // the first point is appended. The copy gives that segment an end for std::next and is
        // removed after the loop.
        longest.emplace(Distance(list.back(), list.front()), std::prev(list.end()));
        list.push_back(list.front());
    }
    // Each pass adds one point. A square with 4 sides of 100 needs 18 passes to reach 22: 4 make 8
    // sides of 50, 8 make 16 of 25, and 6 split the first six of those.
    for (std::size_t count = points.size(); count < wanted; ++count)
    {
        const auto top = longest.begin();
        const double half = top->first * 0.5;
        const Position start = top->second;
        // The length and the start were copied before this, because erasing invalidates `top`.
        longest.erase(top);
        const Position end = std::next(start);
        const Position middle = list.insert(end, {(start->x + end->x) * 0.5, (start->y + end->y) * 0.5});
        longest.emplace(half, start);
        longest.emplace(half, middle);
    }
    if (closed)
        list.pop_back();
    return std::vector<RealPoint>(list.begin(), list.end());
}

std::vector<RealPoint> Convolve(std::vector<RealPoint> const& points, std::vector<double> const& kernel, bool closed)
{
    const long long count = static_cast<long long>(points.size());
    // 11 and 12 taps both give 5, so with 12 the indices 0 to 10 are used.
    const long long half = static_cast<long long>(kernel.size() - 1) >> 1;
    std::vector<RealPoint> result(points.size());
    for (long long i = 0; i < count; ++i)
    {
        RealPoint sum{0.0, 0.0};
        for (long long t = -half; t <= half; ++t)
        {
            long long j = i - t;
            // A closed outline wraps around. An open one reflects about its first point, so -1
            // becomes 1; past the end it takes the point at the same distance on the other side of
            // i.
            if (j < 0)
                j = closed ? j + count : -j;
            else if (j >= count)
                j = closed ? j - count : i + t;
            const double weight = kernel[static_cast<std::size_t>(half + t)];
            sum.x += weight * points[static_cast<std::size_t>(j)].x;
            sum.y += weight * points[static_cast<std::size_t>(j)].y;
        }
        result[static_cast<std::size_t>(i)] = sum;
    }
    return result;
}

// Products as the 32-bit integers of the traced points would give them, wrapping included.
bool Collinear(IntPoint const& a, IntPoint const& b, IntPoint const& p)
{
    // Unsigned arithmetic wraps by definition, whereas overflow of signed int is undefined.
    auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    return (u(p.x) - u(a.x)) * (u(b.y) - u(a.y)) == (u(p.y) - u(a.y)) * (u(b.x) - u(a.x));
}

std::vector<IntPoint> RoundWithoutCollinear(std::vector<RealPoint> const& points)
{
    std::vector<IntPoint> result;
    result.reserve(points.size());
    for (RealPoint const& point : points)
    {
        const IntPoint p{static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5)};
        // The middle one of three collinear points is replaced, so a straight run keeps only its
        // ends. A point equal to its predecessor counts as collinear too, which collapses repeats;
        // if the first two are equal, the third removes one.
        if (result.size() >= 2 && Collinear(result[result.size() - 2], result.back(), p))
            result.pop_back();
        result.push_back(p);
    }
    return result;
}
}

namespace Details
{
std::vector<double> SmoothingKernel(int radius)
{
    const int taps = radius + 10;
    const double sigma = (radius - 1) * 0.1 + 1.0;
    const double c = -0.5 / (sigma * sigma);
    std::vector<double> kernel(static_cast<std::size_t>(taps));
    double sum = 0.0;
    for (int k = 0; k < taps; ++k)
    {
        // Distance from the centre: -5 to 5 for 11 taps, -5.5 to 5.5 for 12.
        const double x = k - (taps - 1) * 0.5;
        kernel[static_cast<std::size_t>(k)] = std::exp(c * x * x);
        sum += kernel[static_cast<std::size_t>(k)];
    }
    const double scale = 1.0 / sum;
    for (double& tap : kernel)
        tap *= scale;
    return kernel;
}
}

std::vector<IntPoint> SmoothContour(std::vector<IntPoint> const& points, int radius, bool closed)
{
    if (radius <= 0)
        return points;
    const double length = TotalLength(points, closed);
    // Covers an empty outline, a single point and coincident points. It must precede the segment
    // count, where size() - 1 would wrap for an empty outline.
    if (!(length > 0.0))
        return points;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    std::vector<RealPoint> resampled = Resample(points, closed, length / static_cast<double>(segments));
    if (resampled.size() < 2)
        return points;

    const std::vector<double> kernel = Details::SmoothingKernel(radius);
    if (resampled.size() < 2 * kernel.size())
        resampled = Densify(resampled, closed, 2 * kernel.size());
    return RoundWithoutCollinear(Convolve(resampled, kernel, closed));
}
}
