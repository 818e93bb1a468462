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
