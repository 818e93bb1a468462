// The blends of a padded destination by each source pixel's own alpha again with 256-bit AVX2
// registers, eight pixels a step; the last pixels of a row (fewer than eight) go through the SSE2
// routine. This file alone is compiled with -mavx2; the entry points call these routines only on
// processors that have AVX2. Results equal the portable routines' byte for byte.

#include <Blend/Blend.h>

#include <Blend/SourceAlphaAVX2.h>

namespace
{
template <int alphaLane>
void BlendBySourceAlpha256(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned int width, unsigned int height, unsigned int opacity,
                           void (*rest)(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int,
                                        unsigned int))
{
    const __m256i opacityLanes = _mm256_set1_epi32(static_cast<int>(opacity));
    const unsigned int steps = width / 8;
    const unsigned int tail = width % 8;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            auto* d = reinterpret_cast<__m256i*>(dst + 32 * i);
            const __m256i source = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + 32 * i));
            _mm256_storeu_si256(d, BlendBySourceAlpha8<alphaLane>(_mm256_loadu_si256(d), source, opacityLanes));
        }
        if (tail)
            rest(dst + 32 * steps, 0, src + 32 * steps, 0, tail, 1, opacity);
        dst += dstStride;
        src += srcStride;
    }
}
}

void BlendRGB0_A_32_AVX2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlpha256<3>(dst, dstStride, src, srcStride, width, height, opacity, BlendRGB0_A_32_SSE2);
}

void Blend0RGB_A_32_AVX2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlpha256<0>(dst, dstStride, src, srcStride, width, height, opacity, Blend0RGB_A_32_SSE2);
}

namespace
{
template <int alphaByte>
inline __m256i AlphaInLowBytes256(__m256i pixels)
{
    return alphaByte == 3 ? _mm256_srli_epi32(pixels, 24) : _mm256_and_si256(pixels, _mm256_set1_epi32(0xFF));
}

using AlphaMove = void(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int);

// Thirty-two pixels a step; the last pixels of a row go through the SSE2 routine.
template <int alphaByte>
void ExtractAlpha256(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, AlphaMove* rest)
{
    // The packs work within 128-bit halves; this puts the eight groups of four bytes in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const unsigned int steps = width / 32;
    const unsigned int tail = width % 32;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            auto const* s = reinterpret_cast<__m256i const*>(src + 128 * i);
            const __m256i low = _mm256_packs_epi32(AlphaInLowBytes256<alphaByte>(_mm256_loadu_si256(s)),
                                                   AlphaInLowBytes256<alphaByte>(_mm256_loadu_si256(s + 1)));
            const __m256i high = _mm256_packs_epi32(AlphaInLowBytes256<alphaByte>(_mm256_loadu_si256(s + 2)),
                                                    AlphaInLowBytes256<alphaByte>(_mm256_loadu_si256(s + 3)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32 * i),
                                _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), order));
        }
        if (tail)
            rest(dst + 32 * steps, 0, src + 128 * steps, 0, tail, 1);
        dst += dstStride;
        src += srcStride;
    }
}

// Eight alpha bytes widened to eight 32-bit lanes a step, written over the pixels' alpha byte.
template <int alphaByte>
void InsertAlpha256(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                    unsigned int height, AlphaMove* rest)
{
    const __m256i keep = _mm256_set1_epi32(alphaByte == 3 ? 0x00FFFFFF : static_cast<int>(0xFFFFFF00u));
    const unsigned int steps = width / 8;
    const unsigned int tail = width % 8;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            __m256i lanes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(src + 8 * i)));
            if (alphaByte == 3)
                lanes = _mm256_slli_epi32(lanes, 24);
            auto* d = reinterpret_cast<__m256i*>(dst + 32 * i);
            _mm256_storeu_si256(d, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(d), keep), lanes));
        }
        if (tail)
            rest(dst + 32 * steps, 0, src + 8 * steps, 0, tail, 1);
        dst += dstStride;
        src += srcStride;
    }
}
}

void ExtractAlpha_RGBA_AVX2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                            unsigned int width, unsigned int height)
{
    ExtractAlpha256<3>(dst, dstStride, src, srcStride, width, height, ExtractAlpha_RGBA_SSE2);
}

void ExtractAlpha_ARGB_AVX2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                            unsigned int width, unsigned int height)
{
    ExtractAlpha256<0>(dst, dstStride, src, srcStride, width, height, ExtractAlpha_ARGB_SSE2);
}

void InsertAlpha_RGBA_AVX2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned int width, unsigned int height)
{
    InsertAlpha256<3>(dst, dstStride, src, srcStride, width, height, InsertAlpha_RGBA_SSE2);
}

void InsertAlpha_ARGB_AVX2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned int width, unsigned int height)
{
    InsertAlpha256<0>(dst, dstStride, src, srcStride, width, height, InsertAlpha_ARGB_SSE2);
}
