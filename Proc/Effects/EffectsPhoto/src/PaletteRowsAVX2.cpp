// Palette rows with AVX2 gathers, eight entries a step. This file alone is compiled with -mavx2;
// it is called only on processors that have AVX2.

#include "PaletteRows.h"

#include <immintrin.h>

#include <cstring>

namespace Korvel::Proc::Details
{
void LookUpPackedRowAVX2(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                         std::uint32_t width)
{
    const auto* entries = reinterpret_cast<int const*>(table);
    std::uint32_t p = 0;
    for (; p + 8 <= width; p += 8)
    {
        long long eight;
        std::memcpy(&eight, indices + p, 8);
        const __m256i lanes = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(eight));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * p), _mm256_i32gather_epi32(entries, lanes, 4));
    }
    for (; p < width; ++p)
        std::memcpy(dst + 4 * p, &table[indices[p]], 4);
}
}
