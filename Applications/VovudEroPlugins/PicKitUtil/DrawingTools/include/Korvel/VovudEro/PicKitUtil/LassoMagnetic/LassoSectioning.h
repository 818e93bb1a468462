#pragma once

// Splitting a magnetic-lasso outline that touches or crosses itself into simple loops.

#include <QPolygon>

#include <utility>
#include <vector>

namespace Korvel::VovudEro::LassoSectioning
{
// A simple loop and whether it runs clockwise on the screen.
using Loop = std::pair<QPolygon, bool>;
// The points where the outline touches or crosses itself (once each, left to right, then top to
// bottom) and its loops.
using Sections = std::pair<QPolygon, std::vector<Loop>>;

// Inserts every crossing of two non-neighbouring edges into both edges, in order along each edge.
// The closing edge from the last point back to the first counts as an edge.
void AddSelfIntersectionPoints(QPolygon& polygon);

// Inserts the crossings (so `polygon` receives them) and cuts the outline at every point it visits
// more than once. Loops with fewer than 3 points or no area are dropped. The loops winding like
// `orientation` come first, each group from the largest bounding rectangle to the smallest. An
// outline that never meets itself is one loop with no crossings.
Sections PolygonSection(QPolygon& polygon, bool orientation);
}
