// Vector blend routines that use the SSSE3 byte shuffle. This file alone is compiled with
// -mssse3; the entry points call these routines only on processors that have SSSE3.

#include <Blend/Blend.h>
#include <Blend/SSEInclude.h>

#include <tmmintrin.h>

#include <type_traits>

using namespace PicBlendDetail;

namespace
{
// A 32-bit factor held for multiplying: its lanes and its odd lanes moved down to the even ones.
struct Factor
{
    explicit Factor(__m128i lanes) : even(lanes), odd(_mm_srli_si128(lanes, 4)) {}
    __m128i even;
    __m128i odd;
};

// Low 32 bits of the products of four 32-bit lanes (SSE2 has no 32-bit multiply-low).
inline __m128i MulLo32(Factor const& a, __m128i b)
{
    const __m128i even = _mm_mul_epu32(a.even, b);
    const __m128i odd = _mm_mul_epu32(a.odd, _mm_srli_si128(b, 4));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// Products of lanes below 65536 (the upper halves are zero): 16-bit low and high parts joined.
inline __m128i MulSmall32(__m128i a, __m128i b)
{
    return _mm_or_si128(_mm_mullo_epi16(a, b), _mm_slli_epi32(_mm_mulhi_epu16(a, b), 16));
}

// Byte `k` of each 32-bit pixel into the low byte of its lane.
template <int k>
inline __m128i ByteOfPixels(__m128i pixels)
{
    constexpr char z = static_cast<char>(0x80);
    return _mm_shuffle_epi8(pixels, _mm_setr_epi8(k, z, z, z, k + 4, z, z, z, k + 8, z, z, z, k + 12, z, z, z));
}

// Straight-alpha "over" of 4 pixels with the alpha byte at `alphaByte` and colours at `first`..+2.
template <int first, int alphaByte>
void BlendOver(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
               unsigned int height, unsigned int opacity)
{
    const __m128i opacityLanes = _mm_set1_epi32(static_cast<int>(opacity));
    const __m128i full = _mm_set1_epi32(65025);
    const __m128 half = _mm_set1_ps(8128.125f);
    const __m128 quarter = _mm_set1_ps(16256.25f);
    ForEachStep(dst, dstStride, src, srcStride, nullptr, 0, width, height, 4, 4, 0,
                [&](unsigned char* d, unsigned char const* s, unsigned char const*) {
                    const __m128i destination = Load(d);
                    const __m128i source = Load(s);
                    const __m128i v = _mm_mullo_epi16(ByteOfPixels<alphaByte>(source), opacityLanes);
                    const __m128i dw =
                        _mm_srli_epi32(MulSmall32(ByteOfPixels<alphaByte>(destination), _mm_sub_epi32(full, v)), 2);
                    // v x 255 = (v << 8) - v.
                    const __m128i sw = _mm_srli_epi32(_mm_sub_epi32(_mm_slli_epi32(v, 8), v), 2);
                    const Factor destinationWeight(dw), sourceWeight(sw);
                    const __m128i sum = _mm_add_epi32(dw, sw);
                    const __m128 sumFloat = _mm_cvtepi32_ps(sum);
                    const __m128i rounding = _mm_srli_epi32(sum, 1);
                    __m128i result = _mm_slli_epi32(
                        _mm_cvttps_epi32(_mm_div_ps(_mm_add_ps(sumFloat, half), quarter)), 8 * alphaByte);
                    auto channel = [&](auto c) {
                        const __m128i numerator =
                            _mm_add_epi32(_mm_add_epi32(MulLo32(destinationWeight, ByteOfPixels<c>(destination)),
                                                        MulLo32(sourceWeight, ByteOfPixels<c>(source))),
                                          rounding);
                        const __m128i colour = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(numerator), sumFloat));
                        result = _mm_or_si128(result, _mm_slli_epi32(colour, 8 * c));
                    };
                    channel(std::integral_constant<int, first>());
                    channel(std::integral_constant<int, first + 1>());
                    channel(std::integral_constant<int, first + 2>());
                    Store(d, _mm_andnot_si128(_mm_cmpeq_epi32(sum, _mm_setzero_si128()), result));
                });
}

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
    BlendOver<0, 3>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height, unsigned int opacity)
{
    BlendOver<1, 0>(dst, dstStride, src, srcStride, width, height, opacity);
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
