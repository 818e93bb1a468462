#pragma once

// 128-bit building blocks shared by the vector blend routines.

#include <emmintrin.h>

#include <cstring>

namespace PicBlendDetail
{
// floor(x / 255) for every unsigned 16-bit lane x: (x * 0x8081) >> 23, which equals
// (x + (x >> 8) + 1) >> 8 over 0..65025 and takes two instructions.
inline __m128i Div255Epu16(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// (background x (255 - m) + foreground x m) / 255 in 16-bit lanes; 255 - m is m XOR 255.
inline __m128i MixEpu16(__m128i background, __m128i foreground, __m128i m)
{
    const __m128i inverse = _mm_xor_si128(m, _mm_set1_epi16(255));
    return Div255Epu16(_mm_add_epi16(_mm_mullo_epi16(foreground, m), _mm_mullo_epi16(background, inverse)));
}

// Blends 16 bytes with 16 byte weights (already scaled to 0..255).
inline __m128i MixBytes(__m128i background, __m128i foreground, __m128i weightsLow, __m128i weightsHigh)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = MixEpu16(_mm_unpacklo_epi8(background, zero), _mm_unpacklo_epi8(foreground, zero), weightsLow);
    const __m128i high = MixEpu16(_mm_unpackhi_epi8(background, zero), _mm_unpackhi_epi8(foreground, zero), weightsHigh);
    return _mm_packus_epi16(low, high);
}

inline __m128i Load(void const* p)
{
    return _mm_loadu_si128(static_cast<__m128i const*>(p));
}

inline void Store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// Products of 32-bit lanes below 65536 (their upper halves zero): 16-bit low and high parts joined.
inline __m128i MulSmall32(__m128i a, __m128i b)
{
    return _mm_or_si128(_mm_mullo_epi16(a, b), _mm_slli_epi32(_mm_mulhi_epu16(a, b), 16));
}

// Low 32 bits of the products of four 32-bit lanes with SSE2 alone, which has no 32-bit
// multiply-low: the even and the odd lanes are multiplied apart and joined.
struct MultiplySSE2
{
    static __m128i Low32(__m128i a, __m128i b)
    {
        const __m128i even = _mm_mul_epu32(a, b);
        const __m128i odd = _mm_mul_epu32(_mm_srli_si128(a, 4), _mm_srli_si128(b, 4));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                  _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    }
};

// Runs `step(dst, src, alpha)` over every full step of each row, then over the row's tail copied
// into scratch blocks, storing back only the tail's own bytes: nothing at or beyond a row's width
// is read or written. `unitsPerStep` units of the width make one step; a unit takes `dstBytes`
// bytes of the destination and source and `alphaBytes` bytes of the alpha row (0: no alpha row).
template <class Step>
void ForEachStep(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, void const* alpha,
                 int alphaStride, unsigned int width, unsigned int height, unsigned int unitsPerStep,
                 unsigned int dstBytes, unsigned int alphaBytes, Step step)
{
    const unsigned int steps = width / unitsPerStep;
    const unsigned int tail = width % unitsPerStep;
    auto const* alphaRow = static_cast<unsigned char const*>(alpha);
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            const unsigned int unit = i * unitsPerStep;
            step(dst + unit * dstBytes, src + unit * dstBytes, alphaRow ? alphaRow + unit * alphaBytes : nullptr);
        }
        if (tail)
        {
            alignas(16) unsigned char dstBlock[16] = {};
            alignas(16) unsigned char srcBlock[16] = {};
            alignas(16) unsigned char alphaBlock[32] = {};
            const unsigned int unit = steps * unitsPerStep;
            std::memcpy(dstBlock, dst + unit * dstBytes, tail * dstBytes);
            std::memcpy(srcBlock, src + unit * dstBytes, tail * dstBytes);
            if (alphaRow)
                std::memcpy(alphaBlock, alphaRow + unit * alphaBytes, tail * alphaBytes);
            step(dstBlock, srcBlock, alphaRow ? alphaBlock : nullptr);
            std::memcpy(dst + unit * dstBytes, dstBlock, tail * dstBytes);
        }
        dst += dstStride;
        src += srcStride;
        if (alphaRow)
            alphaRow += alphaStride;
    }
}
}

// The building blocks the vector routines are made of, each usable on its own. Opacity vectors
// hold the opacity (0..255) in every 16-bit lane.

// Two vectors returned together: the low and high halves of sixteen 16-bit weights, or a
// destination and a source weight.
struct XMMPair
{
    __m128i first;
    __m128i second;
};

// Layout of an alpha row: one byte per sample, or one byte per interleaved pair of samples.
enum formats
{
    format_Plane = 0,
    format_Pairs = 1
};

// Packed pixels with alpha: in byte 3 (colours 0..2) or in byte 0 (colours 1..3).
enum rgb_A_Formats
{
    rgbA_AlphaLast = 0,
    rgbA_AlphaFirst = 1
};

// Padded packed pixels: the pad byte (3 or 0), weighted by an alpha plane or by the opacity alone.
enum rgb_0_Formats
{
    rgb0_PadLastAlphaPlane = 0,
    rgb0_PadFirstAlphaPlane = 1,
    rgb0_PadLastOpacity = 2,
    rgb0_PadFirstOpacity = 3
};

// Padded destination under source pixels that carry their alpha in byte 3 or in byte 0.
enum rgb_0A_Formats
{
    rgb0A_AlphaLast = 0,
    rgb0A_AlphaFirst = 1
};

// Set when the library is loaded: all zero; four copies of 65025 / 4 (the weight sum of a fully
// opaque pixel over 255); four copies of 65025 / 8 (half of it, the rounding of that quotient).
extern const __m128i g_blendZero;
extern const __m128 g_blendFullSumOver255;
extern const __m128 g_blendHalfFullSumOver255;

// Internal linkage: the routines built from these are compiled for several instruction sets, and
// the linker must never trade one file's copy for another's.
namespace
{
// (opacity x alpha) / 255 as sixteen 16-bit lanes: sixteen alpha bytes of a plane, or eight of an
// interleaved row, each then weighing both samples of its pair. Advances `alpha` past them.
template <formats format>
inline XMMPair PrepareAlpha(unsigned char const*& alpha, __m128i opacity)
{
    __m128i bytes;
    if (format == format_Plane)
    {
        bytes = PicBlendDetail::Load(alpha);
        alpha += 16;
    }
    else
    {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(alpha));
        bytes = _mm_unpacklo_epi8(eight, eight);
        alpha += 8;
    }
    const __m128i zero = _mm_setzero_si128();
    return {PicBlendDetail::Div255Epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), opacity)),
            PicBlendDetail::Div255Epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), opacity))};
}

// One colour of four pixels (32-bit lanes): the truncation of
// float(colour1 x weight1 + colour2 x weight2 + half) / sum, in single precision. `Multiply`
// supplies the 32-bit multiply-low of the instruction set the caller is compiled for.
template <class Multiply = PicBlendDetail::MultiplySSE2>
inline __m128i ColorComponentProcessing(__m128i colour1, __m128i weight1, __m128i colour2, __m128i weight2,
                                        __m128i half, __m128 sum)
{
    const __m128i numerator =
        _mm_add_epi32(_mm_add_epi32(Multiply::Low32(colour1, weight1), Multiply::Low32(colour2, weight2)), half);
    return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(numerator), sum));
}

// The alpha byte of four packed pixels in the low byte of its 32-bit lane.
template <rgb_A_Formats format>
inline __m128i AlphaOfPixels(__m128i pixels)
{
    return format == rgbA_AlphaLast ? _mm_srli_epi32(pixels, 24) : _mm_and_si128(pixels, _mm_set1_epi32(0xFF));
}

// The "over" weights of four pixels: first (da x (65025 - opacity x sa)) >> 2 for the
// destination, second (opacity x sa x 255) >> 2 for the source. With the alpha in byte 0 both
// pixel vectors are then shifted right by 8 bits, so that the colours lie in bytes 0..2.
template <rgb_A_Formats format>
inline XMMPair PrepareDstSrc(__m128i& destination, __m128i& source, __m128i opacity)
{
    const __m128i v = _mm_mullo_epi16(AlphaOfPixels<format>(source), opacity);
    const __m128i destinationWeight = _mm_srli_epi32(
        PicBlendDetail::MulSmall32(AlphaOfPixels<format>(destination), _mm_sub_epi32(_mm_set1_epi32(65025), v)), 2);
    // v x 255 = (v << 8) - v.
    const __m128i sourceWeight = _mm_srli_epi32(_mm_sub_epi32(_mm_slli_epi32(v, 8), v), 2);
    if (format == rgbA_AlphaFirst)
    {
        destination = _mm_srli_epi32(destination, 8);
        source = _mm_srli_epi32(source, 8);
    }
    return {destinationWeight, sourceWeight};
}

// Four weights (one per 32-bit lane, 0..255) spread to the three colour bytes of their pixel,
// beside a pad byte of weight 0: bytes 0..2, or 1..3 with `padFirst`; as sixteen 16-bit lanes.
inline XMMPair SpreadPixelWeights(__m128i weights, bool padFirst)
{
    const __m128i colours = _mm_or_si128(_mm_or_si128(weights, _mm_slli_epi32(weights, 8)), _mm_slli_epi32(weights, 16));
    const __m128i spread = padFirst ? _mm_slli_epi32(colours, 8) : colours;
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(spread, zero), _mm_unpackhi_epi8(spread, zero)};
}

// The weights of four padded pixels: (opacity x alpha) / 255 from four bytes of an alpha plane
// (advancing `alpha` past them), or the opacity alone; the pad byte (3 or 0) gets weight 0.
template <rgb_0_Formats format>
inline XMMPair AlphaMaker(unsigned char const*& alpha, __m128i opacity)
{
    constexpr bool padFirst = format == rgb0_PadFirstAlphaPlane || format == rgb0_PadFirstOpacity;
    if (format == rgb0_PadLastOpacity || format == rgb0_PadFirstOpacity)
        return SpreadPixelWeights(_mm_and_si128(opacity, _mm_set1_epi32(0xFFFF)), padFirst);
    int four;
    std::memcpy(&four, alpha, 4);
    alpha += 4;
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    return SpreadPixelWeights(PicBlendDetail::Div255Epu16(_mm_mullo_epi16(lanes, opacity)), padFirst);
}

// Four packed pixels from their alphas (low byte of each 32-bit lane) and their colours (bytes
// 0..2): the alpha goes to byte 3, or to byte 0 with the colours moved to bytes 1..3.
template <rgb_A_Formats format>
inline __m128i RegroupComponens(__m128i alpha, __m128i colours)
{
    if (format == rgbA_AlphaLast)
        return _mm_or_si128(_mm_and_si128(colours, _mm_set1_epi32(0xFFFFFF)), _mm_slli_epi32(alpha, 24));
    return _mm_or_si128(alpha, _mm_slli_epi32(colours, 8));
}

// The weights of four padded destination pixels from the alpha each source pixel carries:
// (opacity x alpha) / 255 for its three colour bytes, 0 for the pad byte in the alpha's place.
template <rgb_0A_Formats format>
inline XMMPair AlphaMaker_OA(__m128i source, __m128i opacity)
{
    const __m128i alpha = AlphaOfPixels<format == rgb0A_AlphaLast ? rgbA_AlphaLast : rgbA_AlphaFirst>(source);
    return SpreadPixelWeights(PicBlendDetail::Div255Epu16(_mm_mullo_epi16(alpha, opacity)),
                              format == rgb0A_AlphaFirst);
}
}
