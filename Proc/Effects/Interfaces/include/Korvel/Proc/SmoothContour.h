#pragma once

#include <Korvel/Proc/Geometry/Point.h>

#include <vector>

namespace Korvel::Proc
{
// Smooths a traced outline: resamples it at an even spacing (densified to twice the filter's
// length when too short), convolves the coordinates with a normalised Gaussian of radius + 10
// taps, rounds back to integer points and drops points collinear with their two predecessors.
// A closed contour wraps around at its ends. Radius 0 (or less) returns the input unchanged, and
// so does an outline without length or one that resamples to fewer than two points.
std::vector<Geometry::Point<int>> SmoothContour(std::vector<Geometry::Point<int>> const& points, int radius,
                                                bool closed);
}
