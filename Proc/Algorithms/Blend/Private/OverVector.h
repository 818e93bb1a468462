#pragma once

// Straight-alpha "over" of packed 32-bit pixels, four a step, for the SSSE3 and the SSE4.1
// routines. Each file that includes it gets its own copy (internal linkage): the two are compiled
// for different instruction sets and must never be merged by the linker. The including file
// passes the 32-bit multiply-low of its instruction set as `Factor`.

#include <Blend/SSEInclude.h>

#include <tmmintrin.h>

#include <type_traits>

namespace
{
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

// Alpha byte at `alphaByte`, colours at `first`..+2. The weights of destination and source and
// their sum are exact integers; each colour and the alpha are truncated single-precision
// quotients, exactly as the portable routine computes them.
template <int first, int alphaByte, class Factor>
void BlendOverVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, unsigned int opacity)
{
    using namespace PicBlendDetail;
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
                            _mm_add_epi32(_mm_add_epi32(destinationWeight.Times(ByteOfPixels<c>(destination)),
                                                        sourceWeight.Times(ByteOfPixels<c>(source))),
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
}
