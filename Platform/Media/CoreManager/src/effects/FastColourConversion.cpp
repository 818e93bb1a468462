#include "FastColourConversion.h"

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>

namespace Korvel::Core::Details
{
namespace
{
using Yuv420ToPacked = int (*)(const std::uint8_t*, int, const std::uint8_t*, int, const std::uint8_t*, int,
                               std::uint8_t*, int, int, int);
using PackedToPacked = int (*)(const std::uint8_t*, int, std::uint8_t*, int, int, int);

Yuv420ToPacked YuvConversion(PixFmt source, PixFmt destination)
{
    // libyuv names packed formats by their little-endian word: its "RGB24" is B, G, R in memory
    // and its "ARGB" is B, G, R, A.
    if (source == PIX_FMT_YUV420P && destination == PIX_FMT_BGR24)
        return &libyuv::I420ToRGB24;
    if (source == PIX_FMT_YUV420P && destination == PIX_FMT_BGRA)
        return &libyuv::I420ToARGB;
    if (source == PIX_FMT_YUVJ420P && destination == PIX_FMT_BGR24)
        return &libyuv::J420ToRGB24;
    if (source == PIX_FMT_YUVJ420P && destination == PIX_FMT_BGRA)
        return &libyuv::J420ToARGB;
    return nullptr;
}

PackedToPacked PackedConversion(PixFmt source, PixFmt destination)
{
    if (source == PIX_FMT_RGB24 && destination == PIX_FMT_BGR24)
        return &libyuv::RAWToRGB24; // libyuv's "RAW" is R, G, B in memory
    if (source == PIX_FMT_RGBA && destination == PIX_FMT_BGRA)
        return &libyuv::ABGRToARGB; // libyuv's "ABGR" is R, G, B, A in memory
    return nullptr;
}
}

bool TryFastColourConversion(const Proc::IDataVideo& source, Proc::IDataVideo& destination)
{
    const Conf::FrameInfo info = source.GetFrameInfo();
    const Conf::FrameInfo target = destination.GetFrameInfo();
    if (info.width != target.width || info.height != target.height)
        return false;
    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    const auto out = destination.GetPlane(0);
    if (const Yuv420ToPacked convert = YuvConversion(source.GetPixelFormat(), destination.GetPixelFormat()))
    {
        const auto y = source.GetPlane(0);
        const auto u = source.GetPlane(1);
        const auto v = source.GetPlane(2);
        return convert(y.GetData(), y.GetStride(), u.GetData(), u.GetStride(), v.GetData(), v.GetStride(),
                       out.GetData(), out.GetStride(), width, height)
               == 0;
    }
    if (const PackedToPacked convert = PackedConversion(source.GetPixelFormat(), destination.GetPixelFormat()))
    {
        const auto in = source.GetPlane(0);
        return convert(in.GetData(), in.GetStride(), out.GetData(), out.GetStride(), width, height) == 0;
    }
    return false;
}
}
