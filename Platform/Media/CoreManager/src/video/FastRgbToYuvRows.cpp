#include "video/FastRgbToYuvRows.h"

#include <immintrin.h>

#include <cstring>

// Only the functions marked so use AVX2; the caller checks CanConvertRowPairsToYuv() first.
#define KORVEL_AVX2 __attribute__((target("avx2")))

namespace Korvel::Core::Details
{
namespace
{
constexpr int kBlockPixels = 32;
constexpr int kPixelBytes = 4;
constexpr int kLineBytes = 64; // a cache line

// Luma of 32 pixels in four registers of 8. The pixels are taken as signed (each byte less 128)
// so that the multiply-add of unsigned weights and signed bytes cannot saturate; the bias puts
// back what that took off: 25 (B - 128) + 129 (G - 128) + 66 (R - 128) + 0x7e80 = 25 B + 129 G +
// 66 R + 0x1080.
KORVEL_AVX2 inline __m256i Luma32(__m256i p0, __m256i p1, __m256i p2, __m256i p3)
{
    const __m256i weights = _mm256_set1_epi32(0x00428119); // B 25, G 129, R 66, alpha 0
    const __m256i toSigned = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i bias = _mm256_set1_epi16(0x7e80);
    const __m256i m0 = _mm256_maddubs_epi16(weights, _mm256_xor_si256(p0, toSigned));
    const __m256i m1 = _mm256_maddubs_epi16(weights, _mm256_xor_si256(p1, toSigned));
    const __m256i m2 = _mm256_maddubs_epi16(weights, _mm256_xor_si256(p2, toSigned));
    const __m256i m3 = _mm256_maddubs_epi16(weights, _mm256_xor_si256(p3, toSigned));
    const __m256i y01 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_hadd_epi16(m0, m1), bias), 8);
    const __m256i y23 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_hadd_epi16(m2, m3), bias), 8);
    // The additions and the packing work in 128-bit halves: groups of 4 pixels come out as 0, 2,
    // 4, 6, 1, 3, 5, 7.
    return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(y01, y23), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// The 16 U (low half) and 16 V (high half) of 32 pixels whose two rows are already averaged.
KORVEL_AVX2 inline __m256i Chroma16(__m256i a0, __m256i a1, __m256i a2, __m256i a3)
{
    const __m256i toU = _mm256_set1_epi32(0x00dab670); // B 112, G -74, R -38, alpha 0
    const __m256i toV = _mm256_set1_epi32(0x0070a2ee); // B -18, G -94, R 112, alpha 0
    const __m256 f0 = _mm256_castsi256_ps(a0);
    const __m256 f1 = _mm256_castsi256_ps(a1);
    const __m256 f2 = _mm256_castsi256_ps(a2);
    const __m256 f3 = _mm256_castsi256_ps(a3);
    // Even pixels against odd ones, averaged: the 2x2 block's colour.
    const __m256i c01 = _mm256_avg_epu8(_mm256_castps_si256(_mm256_shuffle_ps(f0, f1, 0x88)),
                                        _mm256_castps_si256(_mm256_shuffle_ps(f0, f1, 0xdd)));
    const __m256i c23 = _mm256_avg_epu8(_mm256_castps_si256(_mm256_shuffle_ps(f2, f3, 0x88)),
                                        _mm256_castps_si256(_mm256_shuffle_ps(f2, f3, 0xdd)));
    const __m256i u =
        _mm256_srai_epi16(_mm256_hadd_epi16(_mm256_maddubs_epi16(c01, toU), _mm256_maddubs_epi16(c23, toU)), 8);
    const __m256i v =
        _mm256_srai_epi16(_mm256_hadd_epi16(_mm256_maddubs_epi16(c01, toV), _mm256_maddubs_epi16(c23, toV)), 8);
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(u, v), 0xd8);
    const __m256i order = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3, 10,
                                           11, 4, 5, 12, 13, 6, 7, 14, 15);
    return _mm256_add_epi8(_mm256_shuffle_epi8(packed, order), _mm256_set1_epi8(static_cast<char>(0x80)));
}

KORVEL_AVX2 inline __m256i LoadBytes(const std::uint8_t* bytes)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

// 32 pixels of both rows: 32 luma bytes of each row, 16 U and 16 V.
KORVEL_AVX2 inline void ConvertBlock(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* topLuma,
                                     std::uint8_t* bottomLuma, std::uint8_t* u, std::uint8_t* v)
{
    // Each row is read once, for its luma and for the chroma.
    const __m256i p0 = LoadBytes(top);
    const __m256i p1 = LoadBytes(top + 32);
    const __m256i p2 = LoadBytes(top + 64);
    const __m256i p3 = LoadBytes(top + 96);
    const __m256i q0 = LoadBytes(bottom);
    const __m256i q1 = LoadBytes(bottom + 32);
    const __m256i q2 = LoadBytes(bottom + 64);
    const __m256i q3 = LoadBytes(bottom + 96);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(topLuma), Luma32(p0, p1, p2, p3));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bottomLuma), Luma32(q0, q1, q2, q3));
    const __m256i uv =
        Chroma16(_mm256_avg_epu8(p0, q0), _mm256_avg_epu8(p1, q1), _mm256_avg_epu8(p2, q2), _mm256_avg_epu8(p3, q3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(u), _mm256_castsi256_si128(uv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(v), _mm256_extracti128_si256(uv, 1));
}

// The last pixels of a row pair, fewer than a block, through a block of copies: an odd last
// pixel is repeated so that it is averaged with itself.
KORVEL_AVX2 void ConvertPartBlock(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* topLuma,
                                  std::uint8_t* bottomLuma, std::uint8_t* u, std::uint8_t* v, int pixels)
{
    constexpr int kBlockBytes = kBlockPixels * kPixelBytes;
    alignas(32) std::uint8_t rows[2][kBlockBytes] = {};
    alignas(32) std::uint8_t luma[2][kBlockPixels];
    alignas(16) std::uint8_t chroma[2][kBlockPixels / 2];
    const std::size_t bytes = static_cast<std::size_t>(pixels) * kPixelBytes;
    std::memcpy(rows[0], top, bytes);
    std::memcpy(rows[1], bottom, bytes);
    if (pixels % 2 != 0)
    {
        std::memcpy(rows[0] + bytes, top + bytes - kPixelBytes, kPixelBytes);
        std::memcpy(rows[1] + bytes, bottom + bytes - kPixelBytes, kPixelBytes);
    }
    ConvertBlock(rows[0], rows[1], luma[0], luma[1], chroma[0], chroma[1]);
    std::memcpy(topLuma, luma[0], static_cast<std::size_t>(pixels));
    std::memcpy(bottomLuma, luma[1], static_cast<std::size_t>(pixels));
    std::memcpy(u, chroma[0], static_cast<std::size_t>(pixels + 1) / 2);
    std::memcpy(v, chroma[1], static_cast<std::size_t>(pixels + 1) / 2);
}

// The prefetch sits beside the loads (not in a burst before the pair) so that the requests are
// spread over the pair's work; a burst stalls on the processor's queue of misses.
template <bool Prefetch>
KORVEL_AVX2 void ConvertBlocks(const std::uint8_t* top, const std::uint8_t* bottom, std::ptrdiff_t ahead,
                               std::uint8_t* topLuma, std::uint8_t* bottomLuma, std::uint8_t* u, std::uint8_t* v,
                               int blocks)
{
    constexpr int kBlockBytes = kBlockPixels * kPixelBytes;
    for (int block = 0; block < blocks; ++block)
    {
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(block) * kBlockBytes;
        if (Prefetch)
        {
            for (int line = 0; line < kBlockBytes; line += kLineBytes)
            {
                __builtin_prefetch(top + offset + ahead + line);
                __builtin_prefetch(bottom + offset + ahead + line);
            }
        }
        const std::ptrdiff_t pixel = static_cast<std::ptrdiff_t>(block) * kBlockPixels;
        ConvertBlock(top + offset, bottom + offset, topLuma + pixel, bottomLuma + pixel, u + pixel / 2, v + pixel / 2);
    }
}
}

bool CanConvertRowPairsToYuv()
{
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}

void ConvertRowPairToYuv(const std::uint8_t* top, const std::uint8_t* bottom, std::ptrdiff_t ahead,
                         std::uint8_t* topLuma, std::uint8_t* bottomLuma, std::uint8_t* u, std::uint8_t* v, int width)
{
    const int blocks = width / kBlockPixels;
    if (ahead != 0)
        ConvertBlocks<true>(top, bottom, ahead, topLuma, bottomLuma, u, v, blocks);
    else
        ConvertBlocks<false>(top, bottom, 0, topLuma, bottomLuma, u, v, blocks);
    const int done = blocks * kBlockPixels;
    if (done < width)
    {
        const std::ptrdiff_t bytes = static_cast<std::ptrdiff_t>(done) * kPixelBytes;
        ConvertPartBlock(top + bytes, bottom + bytes, topLuma + done, bottomLuma + done, u + done / 2, v + done / 2,
                         width - done);
    }
}
}

#undef KORVEL_AVX2
