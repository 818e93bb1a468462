#pragma once

#include <cstdint>
#include <string>

namespace Korvel::Conf
{
// Proposed video bitrate in bits per second for a codec, frame size, frame rate and quality step:
// round(width * height * fps * 0.005 * (36 - q) * k), where q is `quality` clamped to [4, 32] (4 is
// the best quality and the highest rate, 32 the smallest file; -1 means the default step 20, the
// weight 16) and k = 1.0 for h264, 0.6 for hevc, 1.2 for vp8, 6.0 for mjpeg and 1.5
// for any other codec. Non-positive sizes or frame rates give 0.
std::int64_t GetDefaultVideoBitrate(const std::string& codecId, std::int64_t width, std::int64_t height,
                                    double fps, int quality);
}
