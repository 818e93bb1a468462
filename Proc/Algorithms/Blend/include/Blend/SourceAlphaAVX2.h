#pragma once

// The blend of packed 32-bit pixels by each source pixel's own alpha, eight pixels in a 256-bit
// register. Only for files compiled with -mavx2, and called only on processors that have AVX2;
// each including file gets its own copy (internal linkage). Results equal the portable routines'
// byte for byte.

#include <immintrin.h>

namespace
{
// floor(x / 255) for every unsigned 16-bit lane x of 0..65025 (as Div255Epu16).
inline __m256i Div255Epu16x16(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// (background x (255 - m) + foreground x m) / 255 in 16-bit lanes.
inline __m256i MixEpu16x16(__m256i background, __m256i foreground, __m256i m)
{
    const __m256i inverse = _mm256_xor_si256(m, _mm256_set1_epi16(255));
    return Div255Epu16x16(
        _mm256_add_epi16(_mm256_mullo_epi16(foreground, m), _mm256_mullo_epi16(background, inverse)));
}

// Eight destination pixels with eight source pixels over them, each by its alpha (byte
// `alphaLane`, 3 or 0) times the opacity (in every 32-bit lane of `opacityLanes`); the
// destination's byte in the alpha's place stays.
template <int alphaLane>
inline __m256i BlendBySourceAlpha8(__m256i destination, __m256i source, __m256i opacityLanes)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha =
        alphaLane == 3 ? _mm256_srli_epi32(source, 24) : _mm256_and_si256(source, _mm256_set1_epi32(0xFF));
    const __m256i m = Div255Epu16x16(_mm256_mullo_epi16(alpha, opacityLanes));
    const __m256i spread =
        alphaLane == 3 ? _mm256_or_si256(_mm256_or_si256(m, _mm256_slli_epi32(m, 8)), _mm256_slli_epi32(m, 16))
                       : _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(m, 8), _mm256_slli_epi32(m, 16)),
                                         _mm256_slli_epi32(m, 24));
    // Unpacking and packing work within each 128-bit half, so bytes come back in place.
    const __m256i low = MixEpu16x16(_mm256_unpacklo_epi8(destination, zero), _mm256_unpacklo_epi8(source, zero),
                                    _mm256_unpacklo_epi8(spread, zero));
    const __m256i high = MixEpu16x16(_mm256_unpackhi_epi8(destination, zero), _mm256_unpackhi_epi8(source, zero),
                                     _mm256_unpackhi_epi8(spread, zero));
    return _mm256_packus_epi16(low, high);
}
}
