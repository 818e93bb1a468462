// Vector blend routines that use the SSSE3 byte shuffle. This file alone is compiled with
// -mssse3; the entry points call these routines only on processors that have SSSE3.

#include <Blend/Blend.h>
#include <Blend/SSEInclude.h>

#include "OverVector.h"

#include <tmmintrin.h>

#include <type_traits>

using namespace PicBlendDetail;

namespace
{
// A 32-bit factor for multiplying four lanes (SSE2 has no 32-bit multiply-low): its lanes and
// its odd lanes moved down to the even ones.
struct Factor
{
    explicit Factor(__m128i lanes) : even(lanes), odd(_mm_srli_si128(lanes, 4)) {}

    // Low 32 bits of the products with the four lanes of b.
    __m128i Times(__m128i b) const
    {
        const __m128i evenProducts = _mm_mul_epu32(even, b);
        const __m128i oddProducts = _mm_mul_epu32(odd, _mm_srli_si128(b, 4));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(evenProducts, _MM_SHUFFLE(0, 0, 2, 0)),
                                  _mm_shuffle_epi32(oddProducts, _MM_SHUFFLE(0, 0, 2, 0)));
    }

    __m128i even;
    __m128i odd;
};

// Padded destination with an alpha plane (or the opacity alone when alphaStride is 0), 4 pixels
// a step; the 4 weights are spread to the colour bytes of their pixels, the pad byte gets 0.
template <int first>
void BlendPadded(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                 unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                 unsigned int opacity)
{
    const char z = static_cast<char>(0x80);
    const __m128i spread = first == 0 ? _mm_setr_epi8(0, 0, 0, z, 1, 1, 1, z, 2, 2, 2, z, 3, 3, 3, z)
                                      : _mm_setr_epi8(z, 0, 0, 0, z, 1, 1, 1, z, 2, 2, 2, z, 3, 3, 3);
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i zero = _mm_setzero_si128();
    const bool plane = alphaStride != 0;
    const __m128i constantWeights = _mm_shuffle_epi8(_mm_set1_epi8(static_cast<char>(opacity)), spread);
    ForEachStep(dst, dstStride, src, srcStride, plane ? alpha : nullptr, alphaStride, width, height, 4, 4,
                plane ? 1 : 0, [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                    __m128i weights = constantWeights;
                    if (a)
                    {
                        int four;
                        std::memcpy(&four, a, 4);
                        const __m128i m =
                            Div255Epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), opacityLanes));
                        weights = _mm_shuffle_epi8(_mm_packus_epi16(m, zero), spread);
                    }
                    Store(d, MixBytes(Load(d), Load(s), _mm_unpacklo_epi8(weights, zero),
                                      _mm_unpackhi_epi8(weights, zero)));
                });
}
}

void BlendRGBA32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height, unsigned int opacity)
{
    BlendOverVector<0, 3, Factor>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height, unsigned int opacity)
{
    BlendOverVector<1, 0, Factor>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendRGB032_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                      unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                      unsigned int opacity)
{
    BlendPadded<0>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void Blend0RGB32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                      unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                      unsigned int opacity)
{
    BlendPadded<1>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}
