// Palette rows with AVX2: eight entries looked up a step and blended onto the row at once, so that
// each row is read and written once; eight pixels of one index take that entry alone. This file
// alone is compiled with -mavx2; it is called only on processors that have AVX2.

#include "PaletteRows.h"

#include <Blend/Blend.h>
#include <Blend/SourceAlphaAVX2.h>

#include <cstring>

namespace Korvel::Proc::Details
{
namespace
{
// table[indices[0..7]] in one register. Loads of single entries from the small table (it stays in
// the first-level cache) cost about half of what a gather instruction does on recent processors.
inline __m256i LookUpEight(std::uint8_t const* indices, std::uint32_t const* table)
{
    const auto entry = [&](int k) { return static_cast<int>(table[indices[k]]); };
    const __m128i low = _mm_setr_epi32(entry(0), entry(1), entry(2), entry(3));
    const __m128i high = _mm_setr_epi32(entry(4), entry(5), entry(6), entry(7));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}
}

void BlendPackedRowAVX2(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                        std::uint32_t width, unsigned int opacity)
{
    const __m256i opacityLanes = _mm256_set1_epi32(static_cast<int>(opacity));
    std::uint32_t p = 0;
    for (; p + 8 <= width; p += 8)
    {
        std::uint64_t eight;
        std::memcpy(&eight, indices + p, 8);
        __m256i source;
        // Eight pixels of one index (label masks are mostly runs): one entry, and none to blend
        // when it is transparent.
        if (eight == indices[p] * 0x0101010101010101ull)
        {
            const std::uint32_t entry = table[indices[p]];
            if ((entry >> 24) * opacity < 255)
                continue;
            source = _mm256_set1_epi32(static_cast<int>(entry));
        }
        else
        {
            source = LookUpEight(indices + p, table);
        }
        auto* d = reinterpret_cast<__m256i*>(dst + 4 * p);
        _mm256_storeu_si256(d, BlendBySourceAlpha8<3>(_mm256_loadu_si256(d), source, opacityLanes));
    }
    if (p < width)
    {
        std::uint8_t rest[4 * 8];
        LookUpPackedRow(rest, indices + p, table, width - p);
        BlendRGB0_A_32(dst + 4 * p, 0, rest, 0, width - p, 1, opacity);
    }
}
}
