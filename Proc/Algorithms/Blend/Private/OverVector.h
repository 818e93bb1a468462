#pragma once

// Straight-alpha "over" of packed 32-bit pixels, four a step, for the SSSE3 and the SSE4.1
// routines. Each file that includes it gets its own copy (internal linkage): the two are compiled
// for different instruction sets and must never be merged by the linker. The including file
// passes the 32-bit multiply-low of its instruction set as `Multiply`.

#include <Blend/SSEInclude.h>

#include <tmmintrin.h>

#include <type_traits>

namespace
{
// Byte `k` of each 32-bit pixel into the low byte of its lane.
template <int k>
inline __m128i ByteOfPixels(__m128i pixels)
{
    constexpr char z = static_cast<char>(0x80);
    return _mm_shuffle_epi8(pixels, _mm_setr_epi8(k, z, z, z, k + 4, z, z, z, k + 8, z, z, z, k + 12, z, z, z));
}

// Alpha in byte 3 or byte 0. The weights of destination and source and their sum are exact
// integers; each colour and the alpha are truncated single-precision quotients, exactly as the
// portable routine computes them.
template <rgb_A_Formats format, class Multiply>
void BlendOverVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, unsigned int opacity)
{
    using namespace PicBlendDetail;
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    ForEachStep(dst, dstStride, src, srcStride, nullptr, 0, width, height, 4, 4, 0,
                [&](unsigned char* d, unsigned char const* s, unsigned char const*) {
                    __m128i destination = Load(d);
                    __m128i source = Load(s);
                    const XMMPair weights = PrepareDstSrc<format>(destination, source, opacityLanes);
                    const __m128i sum = _mm_add_epi32(weights.first, weights.second);
                    const __m128 sumFloat = _mm_cvtepi32_ps(sum);
                    const __m128i rounding = _mm_srli_epi32(sum, 1);
                    const __m128i alpha = _mm_cvttps_epi32(
                        _mm_div_ps(_mm_add_ps(sumFloat, g_blendHalfFullSumOver255), g_blendFullSumOver255));
                    __m128i colours = g_blendZero;
                    auto channel = [&](auto c) {
                        const __m128i colour = ColorComponentProcessing<Multiply>(
                            ByteOfPixels<c>(destination), weights.first, ByteOfPixels<c>(source), weights.second,
                            rounding, sumFloat);
                        colours = _mm_or_si128(colours, _mm_slli_epi32(colour, 8 * c));
                    };
                    channel(std::integral_constant<int, 0>());
                    channel(std::integral_constant<int, 1>());
                    channel(std::integral_constant<int, 2>());
                    Store(d, _mm_andnot_si128(_mm_cmpeq_epi32(sum, g_blendZero), RegroupComponens<format>(alpha, colours)));
                });
}
}
