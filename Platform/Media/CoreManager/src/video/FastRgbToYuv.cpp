#include "video/FastRgbToYuv.h"

#include <libyuv/convert.h>

namespace Korvel::Core::Details
{
bool ConvertRgbToYuv420Fast(const ImageRef& source, const ImageRef& destination)
{
    const bool packedRgb = source.format == AV_PIX_FMT_BGRA || source.format == AV_PIX_FMT_BGR0;
    if (!packedRgb || destination.format != AV_PIX_FMT_YUV420P || source.width != destination.width
        || source.height != destination.height)
        return false;
    return libyuv::ARGBToI420(source.data[0], source.linesize[0], destination.data[0], destination.linesize[0],
                              destination.data[1], destination.linesize[1], destination.data[2],
                              destination.linesize[2], source.width, source.height)
           == 0;
}
}
