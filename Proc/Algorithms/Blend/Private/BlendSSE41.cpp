// The straight-alpha "over" routines again with the SSE4.1 32-bit multiply-low, which replaces
// six instructions per product. This file alone is compiled with -msse4.1; the entry points call
// these routines only on processors that have SSE4.1. Results equal the portable routines' byte
// for byte.

#include <Blend/Blend.h>

#include "OverVector.h"

#include <smmintrin.h>

namespace
{
struct Factor
{
    explicit Factor(__m128i lanes) : lanes(lanes) {}

    __m128i Times(__m128i b) const
    {
        return _mm_mullo_epi32(lanes, b);
    }

    __m128i lanes;
};
}

void BlendRGBA32_SSE41(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height, unsigned int opacity)
{
    BlendOverVector<0, 3, Factor>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32_SSE41(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height, unsigned int opacity)
{
    BlendOverVector<1, 0, Factor>(dst, dstStride, src, srcStride, width, height, opacity);
}
