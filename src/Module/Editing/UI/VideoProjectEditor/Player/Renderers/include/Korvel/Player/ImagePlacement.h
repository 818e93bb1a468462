#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/Size.h>

#include <cstdint>
#include <map>

namespace Korvel::Player
{
// How a frame is placed in the view.
enum ViewResizeMode : int
{
    VIEW_RESIZE_FIT = 0,     // whole picture inside the view, proportions kept, centred
    VIEW_RESIZE_STRETCH = 1, // the picture covers the view exactly
    VIEW_RESIZE_ORIGINAL = 2, // 100 %, centred; fitted when it does not fit
    VIEW_RESIZE_HALF = 3,    // 50 %, centred; fitted when it does not fit
    VIEW_RESIZE_DOUBLE = 4,  // 200 %, centred; fitted when it does not fit
    VIEW_RESIZE_FILL = 5,    // view covered, proportions kept, overflow cut off
};

// The display proportion forced on the frame; 0 keeps the frame's own.
enum AspectRatioMode : int
{
    ASPECT_RATIO_ORIGINAL = 0,
    ASPECT_RATIO_4_3 = 1,
    ASPECT_RATIO_16_9 = 2,
    ASPECT_RATIO_1_85 = 3,
    ASPECT_RATIO_2_35 = 4,
};

// Width over height of each forced proportion.
extern const std::map<AspectRatioMode, double> AspectRatios;

// Margins of the picture inside the view; negative where the picture overflows the view.
struct ImageMargins
{
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

inline bool operator==(const ImageMargins& a, const ImageMargins& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// Where `frame` goes in a view of `view`'s size. A frame without size gets an empty picture in the
// middle of the view; a pixel aspect with a zero part counts as square pixels; an aspect mode
// outside the table keeps the frame's own proportions.
ImageMargins ComputeImageRect(ViewResizeMode mode, AspectRatioMode aspect, const Conf::FrameInfo& frame,
                              const Proc::Size& view);
}
