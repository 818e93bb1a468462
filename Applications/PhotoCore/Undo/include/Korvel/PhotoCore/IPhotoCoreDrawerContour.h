#pragma once

// Outlines of selections as the drawing tools ask for them: of the current mask, of a polygon and
// of a rectangle.

#include <Korvel/PhotoCore/CutSettings.h>

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/Geometry/Point.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::PhotoCore
{
class IPhotoCoreDrawerContour
{
public:
    using Point = Proc::Geometry::Point<int>;
    using MaskContoursPtr = boost::intrusive_ptr<IMaskContours>;

    // The outline of the current mask's pixels holding one of the values; null without a mask.
    virtual MaskContoursPtr GetMaskContours(const std::vector<unsigned char>& values) const = 0;
    // The selection inside a closed polygon of picture pixels; null when the polygon has no area
    // or lies wholly outside the picture.
    virtual MaskContoursPtr GetContours(const std::vector<Point>& points) = 0;
    // The selection of a rectangle; one that is empty in one direction is one pixel wide there,
    // one empty in both gives null.
    virtual MaskContoursPtr GetContours(const Proc::CropInfo& rect) = 0;
    virtual ~IPhotoCoreDrawerContour() = default;
};
}
