#pragma once

#include "VideoMode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::CaptuRE::V4l2
{
// The camera formats the library can convert, most wanted first: MJPEG, YUYV, NV12.
const std::vector<std::uint32_t>& SupportedFourccs();

// One size a camera offers in one format, with its rates.
struct FormatSize
{
    std::uint32_t fourcc = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<FrameRate> rates;
};

// One mode per frame size: the most wanted supported format that offers the size, with that
// format's rates (sorted, duplicates removed). Sizes of unsupported formats only are left out.
// Modes are ordered by pixel count, then width.
std::vector<VideoMode> ChooseModes(const std::vector<FormatSize>& offered);

// The common frame sizes (QVGA ... 4K) that fit a stepwise size range; step 0 counts as 1.
std::vector<std::pair<std::uint32_t, std::uint32_t>> CommonSizesWithin(std::uint32_t minWidth, std::uint32_t maxWidth,
                                                                       std::uint32_t stepWidth, std::uint32_t minHeight,
                                                                       std::uint32_t maxHeight,
                                                                       std::uint32_t stepHeight);

// Frames per second of a frame interval (seconds as a fraction); 0 for an empty interval.
FrameRate RateOfInterval(std::uint32_t numerator, std::uint32_t denominator);

// The common rates (5 ... 60 fps) whose frame interval lies within a stepwise interval range
// (given as intervals); the range's own ends are always included.
std::vector<FrameRate> CommonRatesWithin(FrameRate lowest, FrameRate highest);

// The modes of a V4L2 node: formats, sizes and intervals as the driver lists them. Empty when
// the node cannot be opened or lists nothing usable; never throws.
std::vector<VideoMode> EnumerateModes(const std::string& node);
}
