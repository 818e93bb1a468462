#include "FastColourConversion.h"

#include <libyuv/convert_argb.h>
#include <libyuv/convert_from_argb.h>
#include <libyuv/planar_functions.h>

#include <tmmintrin.h>

#include <vector>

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

// 3-byte pictures to the 4-byte orders with alpha in one pass, alpha 255. libyuv's kernels move
// bytes by position: its "RGB24" to "ARGB" takes (c0, c1, c2) to (c0, c1, c2, A) in memory, "RAW"
// to "ARGB" takes them to (c2, c1, c0, A) and "RAW" to "RGBA" to (A, c2, c1, c0), whichever
// channels they hold.
PackedToPacked ThreeToFour(PixFmt source, PixFmt destination)
{
    if (source != PIX_FMT_BGR24 && source != PIX_FMT_RGB24)
        return nullptr;
    const bool blueFirst = source == PIX_FMT_BGR24;
    if (destination == (blueFirst ? PIX_FMT_BGRA : PIX_FMT_RGBA))
        return &libyuv::RGB24ToARGB;
    if (destination == (blueFirst ? PIX_FMT_RGBA : PIX_FMT_BGRA))
        return &libyuv::RAWToARGB;
    if (destination == (blueFirst ? PIX_FMT_ARGB : PIX_FMT_ABGR))
        return &libyuv::RAWToRGBA;
    return nullptr;
}

// The order left, (A, c0, c1, c2), which libyuv has no kernel for: four pixels a step with the
// SSSE3 byte shuffle.
__attribute__((target("ssse3"))) void ThreeToAlphaFirstRow(const std::uint8_t* in, std::uint8_t* out, int width)
{
    const char z = static_cast<char>(0x80);
    const __m128i spread = _mm_setr_epi8(z, 0, 1, 2, z, 3, 4, 5, z, 6, 7, 8, z, 9, 10, 11);
    const __m128i alpha = _mm_set1_epi32(0xFF);
    int x = 0;
    // Each step reads 16 bytes of which it uses 12: the last steps stay within the row.
    for (; x + 6 <= width; x += 4)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_or_si128(_mm_shuffle_epi8(pixels, spread), alpha));
    }
    for (; x < width; ++x)
    {
        out[4 * x] = 255;
        out[4 * x + 1] = in[3 * x];
        out[4 * x + 2] = in[3 * x + 1];
        out[4 * x + 3] = in[3 * x + 2];
    }
}

bool ThreeToFourAlphaFirst(const Proc::Details::PlaneTemplate<true>& in, const Proc::Details::PlaneTemplate<false>& out,
                           int width, int height)
{
    static const bool vector = __builtin_cpu_supports("ssse3");
    // Without SSSE3: a row at a time through (c2, c1, c0, A), reversed, in a row that stays in the
    // cache.
    std::vector<std::uint8_t> row(vector ? 0 : 4 * static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y)
    {
        const auto line = static_cast<std::uint32_t>(y);
        if (vector)
            ThreeToAlphaFirstRow(in.GetRow(line), out.GetRow(line), width);
        else if (libyuv::RAWToARGB(in.GetRow(line), 0, row.data(), 0, width, 1) != 0
                 || libyuv::ARGBToBGRA(row.data(), 0, out.GetRow(line), 0, width, 1) != 0)
            return false;
    }
    return true;
}

bool IsAlphaFirstOfThree(PixFmt source, PixFmt destination)
{
    return (source == PIX_FMT_BGR24 && destination == PIX_FMT_ABGR)
           || (source == PIX_FMT_RGB24 && destination == PIX_FMT_ARGB);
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
    if (const PackedToPacked convert = ThreeToFour(source.GetPixelFormat(), destination.GetPixelFormat()))
    {
        const auto in = source.GetPlane(0);
        return convert(in.GetData(), in.GetStride(), out.GetData(), out.GetStride(), width, height) == 0;
    }
    if (IsAlphaFirstOfThree(source.GetPixelFormat(), destination.GetPixelFormat()))
        return ThreeToFourAlphaFirst(source.GetPlane(0), out, width, height);
    return false;
}
}
