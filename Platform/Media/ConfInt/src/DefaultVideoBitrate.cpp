#include <Korvel/Conf/DefaultVideoBitrate.h>
#include <Korvel/Conf/IFormatCodecVideo.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Conf
{
namespace
{
// Steps run from 4 (the best picture, the most bits) to 32 (the smallest file); the default step
// 20 gives the weight 16.
constexpr int DEFAULT_QUALITY_STEP = 20;
constexpr int MIN_QUALITY_STEP = 4;
constexpr int MAX_QUALITY_STEP = 32;
constexpr double BITS_PER_PIXEL_AND_STEP = 0.005;

double CodecFactor(const std::string& codecId)
{
    if (codecId == IFormatCodecVideo::CODEC_ID_H264)
        return 1.0;
    if (codecId == IFormatCodecVideo::CODEC_ID_H265)
        return 0.6;
    if (codecId == IFormatCodecVideo::CODEC_ID_VP8)
        return 1.2;
    if (codecId == IFormatCodecVideo::CODEC_ID_MJPEG)
        return 6.0;
    return 1.5;
}
}

std::int64_t GetDefaultVideoBitrate(const std::string& codecId, std::int64_t width, std::int64_t height, double fps,
                                    int quality)
{
    if (width <= 0 || height <= 0 || !(fps > 0.0))
        return 0;
    const int step = quality == -1 ? DEFAULT_QUALITY_STEP : std::clamp(quality, MIN_QUALITY_STEP, MAX_QUALITY_STEP);
    const int weight = MIN_QUALITY_STEP + MAX_QUALITY_STEP - step;
    const double bitrate = static_cast<double>(width) * static_cast<double>(height) * fps * BITS_PER_PIXEL_AND_STEP
                           * weight * CodecFactor(codecId);
    return static_cast<std::int64_t>(std::llround(bitrate));
}
}
