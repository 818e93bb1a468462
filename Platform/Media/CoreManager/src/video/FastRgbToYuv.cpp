#include "video/FastRgbToYuv.h"

#include "video/FastRgbToYuvRows.h"
#include "video/RowBands.h"

#include <libyuv/convert.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Korvel::Core::Details
{
namespace
{
// Pixels one thread converts at most; larger pictures are cut into bands converted side by side.
// The conversion runs on a thread of its own beside the encoder, and one thread converts a 4K
// picture in a few milliseconds, well within a frame at 60 fps. Cutting it into bands costs CPU
// time rather than saving it: the helpers are woken for every picture and each band's rows come
// to another core, which at 4K30 took about a tenth of the recording's CPU time.
constexpr long kPixelsPerBand = 10000000;
constexpr int kMaxBands = 4;

// How far ahead of the row pair it converts the conversion asks the memory for rows: a grabbed
// picture is fresh from the X server and not in this core's caches, and the processor's own
// prefetcher stops at every page boundary, so without this most cache lines are a wait. The pair
// after next (15 KB at 1920 wide) is on its way while this one is converted; further ahead
// gains nothing.
constexpr int kPrefetchDistance = 4;
constexpr int kCacheLine = 64;

// Rows [top, top + rows) of the picture through libyuv in one call; `top` is even.
bool ConvertRowsAtOnce(const ImageRef& source, const ImageRef& destination, int top, int rows)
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

// Rows [top, top + rows) a row pair at a time through libyuv, the rows of the pair after next
// prefetched first. libyuv converts every pair on its own (the chroma row of a pair comes from
// that pair alone), so the picture is the same as from one call. The prefetch stays in this loop:
// in a function of its own, which has no effect the compiler can see, its call is removed.
bool ConvertRowsThroughLibyuv(const ImageRef& source, const ImageRef& destination, int top, int rows)
{
    const int end = top + rows;
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(source.width) * 4;
    for (int pair = top; pair < end; pair += 2)
    {
        for (int row = pair + kPrefetchDistance; row < std::min(end, pair + kPrefetchDistance + 2); ++row)
        {
            const std::uint8_t* line = source.data[0] + static_cast<std::ptrdiff_t>(row) * source.linesize[0];
            for (std::ptrdiff_t offset = 0; offset < rowBytes; offset += kCacheLine)
                __builtin_prefetch(line + offset);
        }
        if (!ConvertRowsAtOnce(source, destination, pair, std::min(2, end - pair)))
            return false;
    }
    return true;
}

// Rows [top, top + rows) a row pair at a time in one pass over each pair, with libyuv's numbers,
// the pair after next prefetched while the pair is read.
bool ConvertRowsInOnePass(const ImageRef& source, const ImageRef& destination, int top, int rows)
{
    const int end = top + rows;
    const std::ptrdiff_t sourceStride = source.linesize[0];
    const std::ptrdiff_t ahead = kPrefetchDistance * sourceStride;
    for (int pair = top; pair < end; pair += 2)
    {
        const bool twoRows = pair + 1 < end;
        const std::uint8_t* upper = source.data[0] + pair * sourceStride;
        std::uint8_t* upperLuma = destination.data[0] + static_cast<std::ptrdiff_t>(pair) * destination.linesize[0];
        const std::ptrdiff_t chromaRow = pair / 2;
        ConvertRowPairToYuv(upper, twoRows ? upper + sourceStride : upper,
                            pair + kPrefetchDistance + 1 < end ? ahead : 0, upperLuma,
                            twoRows ? upperLuma + destination.linesize[0] : upperLuma,
                            destination.data[1] + chromaRow * destination.linesize[1],
                            destination.data[2] + chromaRow * destination.linesize[2], source.width);
    }
    return true;
}

using ConvertRowsFunction = bool (*)(const ImageRef&, const ImageRef&, int top, int rows);

bool ConvertPicture(const ImageRef& source, const ImageRef& destination, ConvertRowsFunction convertRows)
{
    const bool packedRgb = source.format == AV_PIX_FMT_BGRA || source.format == AV_PIX_FMT_BGR0;
    if (!packedRgb || destination.format != AV_PIX_FMT_YUV420P || source.width != destination.width
        || source.height != destination.height || source.height <= 0 || source.width <= 0)
        return false;
    const long pixels = static_cast<long>(source.width) * source.height;
    const int bands = static_cast<int>(std::clamp<long>((pixels + kPixelsPerBand - 1) / kPixelsPerBand, 1, kMaxBands));
    // Every band but the last has an even number of rows, so each starts on a chroma row.
    return InRowBands(source.height, bands, 2,
                      [&](int top, int rows) { return convertRows(source, destination, top, rows); });
}
}

bool ConvertRgbToYuv420Fast(const ImageRef& source, const ImageRef& destination)
{
    return ConvertPicture(source, destination,
                          CanConvertRowPairsToYuv() ? ConvertRowsInOnePass : ConvertRowsThroughLibyuv);
}

bool ConvertRgbToYuv420ThroughLibyuv(const ImageRef& source, const ImageRef& destination)
{
    return ConvertPicture(source, destination, ConvertRowsThroughLibyuv);
}
}
