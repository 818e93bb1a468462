/*
 * Computes the margins that place a video frame in a view. The frame size first takes any forced
 * proportion, then is either scaled by a fixed factor or, when that is not asked for or does not
 * fit, sized from the proportions of frame and view. The leftover space is split between opposite
 * sides. Nothing is kept between calls; the table of proportions is constant.
 */
#include "Korvel/Player/ImagePlacement.h"

#include <algorithm>
#include <cmath>

namespace Korvel::Player
{
const std::map<AspectRatioMode, double> AspectRatios = {
    {ASPECT_RATIO_ORIGINAL, 0.0}, {ASPECT_RATIO_4_3, 4.0 / 3.0}, {ASPECT_RATIO_16_9, 16.0 / 9.0},
    {ASPECT_RATIO_1_85, 1.85},    {ASPECT_RATIO_2_35, 2.35},
};

namespace
{
struct PictureSize
{
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Truncation toward zero that cannot overflow: values beyond the 32-bit range are clamped.
std::int64_t Truncate(double value)
{
    // NaN passes through clamp unchanged, and converting it to an integer is undefined behaviour.
    if (std::isnan(value))
        return 0;
    return static_cast<std::int64_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The frame's size after a forced display proportion; unknown modes change nothing.
void ApplyAspectOverride(AspectRatioMode aspect, std::int64_t& w, std::int64_t& h)
{
    if (aspect == ASPECT_RATIO_ORIGINAL)
        return;
    const auto found = AspectRatios.find(aspect);
    if (found == AspectRatios.end() || found->second <= 0.0)
        return;
    const double ratio = found->second;
    // A frame wider than high keeps its width, others keep their height: 1920x1080 forced to 4:3
    // becomes 1920x1440.
    if (w > h)
        h = Truncate(static_cast<double>(w) / ratio);
    else
        w = Truncate(static_cast<double>(h) * ratio);
}

// One side equals the view and the other follows from the proportion. A 16:9 frame in a 1000x1000
// view gives 1000x562 when fitted and 1777x1000 when filling.
PictureSize FitOrFill(bool fill, double frameProportion, std::int64_t viewW, std::int64_t viewH)
{
    const double viewProportion = static_cast<double>(viewW) / static_cast<double>(viewH);
    // A comparison with NaN is false, so it counts as frameProportion <= viewProportion.
    const bool widthFits = frameProportion > viewProportion;
    const bool fitToWidth = fill ? !widthFits : widthFits;
    if (fitToWidth)
        return {viewW, Truncate(static_cast<double>(viewW) / frameProportion)};
    return {Truncate(static_cast<double>(viewH) * frameProportion), viewH};
}
}

ImageMargins ComputeImageRect(ViewResizeMode mode, AspectRatioMode aspect, const Conf::FrameInfo& frame,
                              const Proc::Size& view)
{
    // Signed 64-bit values let the differences below go negative when the picture overflows the
    // view.
    const std::int64_t viewW = view.width;
    const std::int64_t viewH = view.height;
    std::int64_t w = frame.width;
    std::int64_t h = frame.height;
    // Pixel aspect with a zero part: square pixels.
    const bool squarePixels = frame.aspectX == 0 || frame.aspectY == 0;
    const double n = squarePixels ? 1.0 : frame.aspectX;
    const double d = squarePixels ? 1.0 : frame.aspectY;

    PictureSize picture;
    // This check comes first because the proportion below divides by the height.
    if (w == 0 || h == 0)
        picture = {0, 0}; // nothing to show: an empty picture in the middle
    else if (mode == VIEW_RESIZE_STRETCH)
        picture = {viewW, viewH};
    else
    {
        ApplyAspectOverride(aspect, w, h);
        bool placed = false;
        if (mode == VIEW_RESIZE_ORIGINAL || mode == VIEW_RESIZE_HALF || mode == VIEW_RESIZE_DOUBLE)
        {
            const double scale = mode == VIEW_RESIZE_ORIGINAL ? 1.0 : mode == VIEW_RESIZE_HALF ? 0.5 : 2.0;
            const double pixelAspect = n / d;
            // Pixel aspect only ever shrinks a side: at 2:1 and scale 1, 720x576 becomes 720x288,
            // while below 1 the width shrinks instead.
            const PictureSize scaled{Truncate(std::min(1.0, pixelAspect) * (static_cast<double>(w) * scale)),
                                     Truncate((pixelAspect < 1.0 ? 1.0 : 1.0 / pixelAspect)
                                              * (scale * static_cast<double>(h)))};
            if (scaled.width <= viewW && scaled.height <= viewH)
            {
                picture = scaled;
                placed = true;
            }
        }
        if (!placed)
        {
            const double frameProportion = (n * static_cast<double>(w)) / (d * static_cast<double>(h));
            // Modes outside the enum also end here and are fitted.
            picture = FitOrFill(mode == VIEW_RESIZE_FILL, frameProportion, viewW, viewH);
        }
    }

    const auto deltaW = static_cast<std::int32_t>(viewW - picture.width);
    const auto deltaH = static_cast<std::int32_t>(viewH - picture.height);
    ImageMargins margins;
    margins.left = deltaW / 2;
    // The right side takes the rounding remainder, so both margins always add up to the
    // difference: -777 splits into -388 and -389.
    margins.right = deltaW - margins.left;
    margins.top = deltaH / 2;
    margins.bottom = deltaH - margins.top;
    return margins;
}
}
