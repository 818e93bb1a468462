#include "video/FastRgbToYuv.h"

#include "video/RowBands.h"

#include <libyuv/convert.h>

#include <algorithm>

namespace Korvel::Core::Details
{
namespace
{
// Pixels one thread converts; larger pictures are cut into bands converted side by side.
constexpr long kPixelsPerBand = 2500000;
constexpr int kMaxBands = 4;

// Rows [top, top + rows) of the picture; `top` is even.
bool ConvertRows(const ImageRef& source, const ImageRef& destination, int top, int rows)
{
    const int chromaTop = top / 2;
    return libyuv::ARGBToI420(source.data[0] + static_cast<std::ptrdiff_t>(top) * source.linesize[0],
                              source.linesize[0],
                              destination.data[0] + static_cast<std::ptrdiff_t>(top) * destination.linesize[0],
                              destination.linesize[0],
                              destination.data[1] + static_cast<std::ptrdiff_t>(chromaTop) * destination.linesize[1],
                              destination.linesize[1],
                              destination.data[2] + static_cast<std::ptrdiff_t>(chromaTop) * destination.linesize[2],
                              destination.linesize[2], source.width, rows)
           == 0;
}
}

bool ConvertRgbToYuv420Fast(const ImageRef& source, const ImageRef& destination)
{
    const bool packedRgb = source.format == AV_PIX_FMT_BGRA || source.format == AV_PIX_FMT_BGR0;
    if (!packedRgb || destination.format != AV_PIX_FMT_YUV420P || source.width != destination.width
        || source.height != destination.height || source.height <= 0)
        return false;
    const long pixels = static_cast<long>(source.width) * source.height;
    const int bands = static_cast<int>(std::clamp<long>(pixels / kPixelsPerBand, 1, kMaxBands));
    // Every band but the last has an even number of rows, so each starts on a chroma row.
    return InRowBands(source.height, bands, 2,
                      [&](int top, int rows) { return ConvertRows(source, destination, top, rows); });
}
}
