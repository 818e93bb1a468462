// The blends of a padded destination by each source pixel's own alpha again with 256-bit AVX2
// registers, eight pixels a step; the last pixels of a row (fewer than eight) go through the SSE2
// routine. This file alone is compiled with -mavx2; the entry points call these routines only on
// processors that have AVX2. Results equal the portable routines' byte for byte.

#include <Blend/Blend.h>

#include <immintrin.h>

namespace
{
// floor(x / 255) for every unsigned 16-bit lane x of 0..65025 (as Div255Epu16).
inline __m256i Div255Epu16(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// (background x (255 - m) + foreground x m) / 255 in 16-bit lanes.
inline __m256i MixEpu16(__m256i background, __m256i foreground, __m256i m)
{
    const __m256i inverse = _mm256_xor_si256(m, _mm256_set1_epi16(255));
    return Div255Epu16(_mm256_add_epi16(_mm256_mullo_epi16(foreground, m), _mm256_mullo_epi16(background, inverse)));
}

template <int alphaLane>
void BlendBySourceAlpha256(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned int width, unsigned int height, unsigned int opacity,
                           void (*rest)(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int,
                                        unsigned int))
{
    const __m256i opacityLanes = _mm256_set1_epi32(static_cast<int>(opacity));
    const __m256i zero = _mm256_setzero_si256();
    const unsigned int steps = width / 8;
    const unsigned int tail = width % 8;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            auto* d = reinterpret_cast<__m256i*>(dst + 32 * i);
            const __m256i source = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + 32 * i));
            const __m256i destination = _mm256_loadu_si256(d);
            const __m256i alpha = alphaLane == 3 ? _mm256_srli_epi32(source, 24)
                                                 : _mm256_and_si256(source, _mm256_set1_epi32(0xFF));
            const __m256i m = Div255Epu16(_mm256_mullo_epi16(alpha, opacityLanes));
            const __m256i spread =
                alphaLane == 3
                    ? _mm256_or_si256(_mm256_or_si256(m, _mm256_slli_epi32(m, 8)), _mm256_slli_epi32(m, 16))
                    : _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(m, 8), _mm256_slli_epi32(m, 16)),
                                      _mm256_slli_epi32(m, 24));
            // Unpacking and packing work within each 128-bit half, so bytes come back in place.
            const __m256i low = MixEpu16(_mm256_unpacklo_epi8(destination, zero), _mm256_unpacklo_epi8(source, zero),
                                         _mm256_unpacklo_epi8(spread, zero));
            const __m256i high = MixEpu16(_mm256_unpackhi_epi8(destination, zero), _mm256_unpackhi_epi8(source, zero),
                                          _mm256_unpackhi_epi8(spread, zero));
            _mm256_storeu_si256(d, _mm256_packus_epi16(low, high));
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
