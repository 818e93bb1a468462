// The straight-alpha "over" routines again with the SSE4.1 32-bit multiply-low, which replaces
// six instructions per product. This file alone is compiled with -msse4.1; the entry points call
// these routines only on processors that have SSE4.1. Results equal the portable routines' byte
// for byte.

#include <Blend/Blend.h>

#include "OverVector.h"

#include <smmintrin.h>

namespace
{
struct MultiplySSE41
{
    static __m128i Low32(__m128i a, __m128i b)
    {
        return _mm_mullo_epi32(a, b);
    }
};
}

void BlendRGBA32_SSE41(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height, unsigned int opacity)
{
    BlendOverVector<rgbA_AlphaLast, MultiplySSE41>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32_SSE41(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height, unsigned int opacity)
{
    BlendOverVector<rgbA_AlphaFirst, MultiplySSE41>(dst, dstStride, src, srcStride, width, height, opacity);
}
