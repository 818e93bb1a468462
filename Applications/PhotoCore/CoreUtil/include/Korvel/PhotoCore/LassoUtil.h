#pragma once

// Outlines into selection masks through the media core's contour drawing: a stored lasso shape
// (polygons that add to or take from the selection) and lists of contours in one colour.

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/Geometry/Point.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
using Contour = std::vector<Proc::Geometry::Point<int>>;

// Paints the lasso's polygons into the GRAY8 mask of the picture's size: the mask starts white
// with the whole picture as `rect` when the first polygon subtracts, else black with `rect`
// empty; each polygon with points is then filled white (adding) or black (subtracting), and
// `rect` grows over the points of every polygon, limited to the picture. A lasso without
// polygons leaves a black mask and an empty `rect`. `thick` widens every polygon by one pixel
// all round. A shape of another kind throws std::bad_cast.
void PaintLasso(const ShapeInfo& lasso, boost::intrusive_ptr<Proc::IDataVideo>& mask, Proc::CropInfo& rect, bool thick);

// Fills every contour's area in the frame with the colour, in order; `thick` as above.
void PaintContours(const std::vector<Contour>& contours, boost::intrusive_ptr<Proc::IDataVideo>& frame,
                   const Proc::Color& color, bool thick);
}
