#pragma once

// 128-bit building blocks shared by the vector blend routines.

#include <emmintrin.h>

#include <cstring>

namespace PicBlendDetail
{
// floor(x / 255) for every unsigned 16-bit lane x: (x * 0x8081) >> 23, which equals
// (x + (x >> 8) + 1) >> 8 over 0..65025 and takes two instructions.
inline __m128i Div255Epu16(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// (background x (255 - m) + foreground x m) / 255 in 16-bit lanes; 255 - m is m XOR 255.
inline __m128i MixEpu16(__m128i background, __m128i foreground, __m128i m)
{
    const __m128i inverse = _mm_xor_si128(m, _mm_set1_epi16(255));
    return Div255Epu16(_mm_add_epi16(_mm_mullo_epi16(foreground, m), _mm_mullo_epi16(background, inverse)));
}

// Blends 16 bytes with 16 byte weights (already scaled to 0..255).
inline __m128i MixBytes(__m128i background, __m128i foreground, __m128i weightsLow, __m128i weightsHigh)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = MixEpu16(_mm_unpacklo_epi8(background, zero), _mm_unpacklo_epi8(foreground, zero), weightsLow);
    const __m128i high = MixEpu16(_mm_unpackhi_epi8(background, zero), _mm_unpackhi_epi8(foreground, zero), weightsHigh);
    return _mm_packus_epi16(low, high);
}

inline __m128i Load(void const* p)
{
    return _mm_loadu_si128(static_cast<__m128i const*>(p));
}

inline void Store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// Runs `step(dst, src, alpha)` over every full step of each row, then over the row's tail copied
// into scratch blocks, storing back only the tail's own bytes: nothing at or beyond a row's width
// is read or written. `unitsPerStep` units of the width make one step; a unit takes `dstBytes`
// bytes of the destination and source and `alphaBytes` bytes of the alpha row (0: no alpha row).
template <class Step>
void ForEachStep(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, void const* alpha,
                 int alphaStride, unsigned int width, unsigned int height, unsigned int unitsPerStep,
                 unsigned int dstBytes, unsigned int alphaBytes, Step step)
{
    const unsigned int steps = width / unitsPerStep;
    const unsigned int tail = width % unitsPerStep;
    auto const* alphaRow = static_cast<unsigned char const*>(alpha);
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            const unsigned int unit = i * unitsPerStep;
            step(dst + unit * dstBytes, src + unit * dstBytes, alphaRow ? alphaRow + unit * alphaBytes : nullptr);
        }
        if (tail)
        {
            alignas(16) unsigned char dstBlock[16] = {};
            alignas(16) unsigned char srcBlock[16] = {};
            alignas(16) unsigned char alphaBlock[32] = {};
            const unsigned int unit = steps * unitsPerStep;
            std::memcpy(dstBlock, dst + unit * dstBytes, tail * dstBytes);
            std::memcpy(srcBlock, src + unit * dstBytes, tail * dstBytes);
            if (alphaRow)
                std::memcpy(alphaBlock, alphaRow + unit * alphaBytes, tail * alphaBytes);
            step(dstBlock, srcBlock, alphaRow ? alphaBlock : nullptr);
            std::memcpy(dst + unit * dstBytes, dstBlock, tail * dstBytes);
        }
        dst += dstStride;
        src += srcStride;
        if (alphaRow)
            alphaRow += alphaStride;
    }
}
}
