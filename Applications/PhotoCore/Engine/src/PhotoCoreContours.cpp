// Outlines of selections for the drawing tools: of the current mask (through the engine's cache),
// of a polygon and of a rectangle. The polygon and the rectangle become a mask of the current
// picture's size holding 128 where they select.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/ContourToFrame.h>

#include <Korvel/Proc/DataVideoFF.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Korvel::PhotoCore
{
namespace
{
constexpr unsigned char SELECTED = 128;

IPhotoCoreDrawer::FramePtr EmptyMask(const Conf::FrameInfo& info)
{
    IPhotoCoreDrawer::FramePtr mask = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, info);
    mask->Fill(Proc::Color::Black(0));
    return mask;
}

// Sets the mask's bytes inside the rectangle (as far as it lies on the mask) to `value`.
void FillRect(const IPhotoCoreDrawer::FramePtr& mask, const Proc::CropInfo& rect, unsigned char value)
{
    const Conf::FrameInfo info = mask->GetFrameInfo();
    const std::uint32_t right = std::min(rect.right, info.width);
    const std::uint32_t bottom = std::min(rect.bottom, info.height);
    if (rect.left >= right || rect.top >= bottom)
        return;
    auto plane = mask->GetPlane(0);
    for (std::uint32_t y = rect.top; y < bottom; ++y)
        std::memset(plane.GetRow(y) + rect.left, value, right - rect.left);
}
}

IPhotoCoreDrawerContour::MaskContoursPtr PhotoCoreImpl::GetMaskContours(const std::vector<unsigned char>& values) const
{
    return m_maskContoursCache.GetMaskContours(m_undo->GetMask(NO_INDEX), values);
}

IPhotoCoreDrawerContour::MaskContoursPtr PhotoCoreImpl::GetContours(const std::vector<Point>& points)
{
    if (points.empty())
        return nullptr;
    // Spans of points at the ends of the 32-bit range need 64 bits.
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](const Point& a, const Point& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](const Point& a, const Point& b) { return a.y < b.y; });
    const std::int64_t spanX = std::int64_t(maxX->x) - minX->x;
    const std::int64_t spanY = std::int64_t(maxY->y) - minY->y;
    if (spanX <= 0 || spanY <= 0 || (spanX <= 1 && spanY <= 1))
        return nullptr;

    const FramePtr mask = EmptyMask(GetVideoInfo(NO_INDEX));
    // The rasteriser counts pixels from 1; the move is made without leaving the 32-bit range, and
    // parts of the polygon far outside the picture are not walked.
    Proc::CropInfo bounds;
    if (!CoreUtil::ContourToFrame(mask, bounds, points, SELECTED, Point{1, 1}))
        return nullptr;
    MaskContoursPtr contours = CoreUtil::MaskContours::Create(*this, mask, {SELECTED});
    contours->SetMask(mask, bounds);
    return contours;
}

IPhotoCoreDrawerContour::MaskContoursPtr PhotoCoreImpl::GetContours(const Proc::CropInfo& rect)
{
    if (rect.right == rect.left && rect.bottom == rect.top)
        return nullptr;
    // A rectangle empty in one direction is one pixel wide there, inside the picture's edge.
    Proc::CropInfo widened = rect;
    if (widened.right == widened.left)
    {
        if (widened.left == 0)
            ++widened.right;
        else
            --widened.left;
    }
    if (widened.bottom == widened.top)
    {
        if (widened.top == 0)
            ++widened.bottom;
        else
            --widened.top;
    }
    const FramePtr mask = EmptyMask(GetVideoInfo(NO_INDEX));
    FillRect(mask, widened, SELECTED);
    MaskContoursPtr contours = CoreUtil::MaskContours::Create(*this, widened);
    contours->SetMask(mask, widened);
    return contours;
}
}
