// Palette rows of 3-byte pixels with SSSE3: sixteen entries looked up a step, their colour bytes
// packed to 48 bytes and their alphas spread over the three bytes of each pixel with byte
// shuffles, and blended onto the row at once, so that each row is read and written once. Sixteen
// pixels of one index (label masks are mostly runs) take that entry's blend, prepared once for
// the run. This file alone is compiled with -mssse3; it is called only on processors that have
// SSSE3.

#include "PaletteRows.h"

#include <Blend/SSEInclude.h>

#include <tmmintrin.h>

namespace Korvel::Proc::Details
{
namespace
{
using PicBlendDetail::Div255Epu16;
using PicBlendDetail::Load;
using PicBlendDetail::MixBytes;
using PicBlendDetail::Store;

inline __m128i LookUpFour(std::uint8_t const* indices, std::uint32_t const* table)
{
    return _mm_setr_epi32(static_cast<int>(table[indices[0]]), static_cast<int>(table[indices[1]]),
                          static_cast<int>(table[indices[2]]), static_cast<int>(table[indices[3]]));
}

constexpr char Z = static_cast<char>(0x80);

// Sixteen byte weights blended onto 16 destination bytes with 16 colour bytes.
inline void BlendSixteen(std::uint8_t* dst, __m128i colours, __m128i weights)
{
    const __m128i zero = _mm_setzero_si128();
    Store(dst, MixBytes(Load(dst), colours, _mm_unpacklo_epi8(weights, zero), _mm_unpackhi_epi8(weights, zero)));
}

// The blend of sixteen pixels of one entry: its colour bytes times its weight m and 255 - m in
// 16-bit lanes, so that each destination byte b becomes (b (255 - m) + colour m) / 255.
struct RunBlend
{
    int index = -1;
    bool none = false; // weight 0: the bytes stay
    __m128i inverse;
    __m128i products[6];

    void Apply(std::uint8_t* dst) const
    {
        const __m128i zero = _mm_setzero_si128();
        for (int part = 0; part < 3; ++part)
        {
            const __m128i bytes = Load(dst + 16 * part);
            const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), inverse), products[2 * part]);
            const __m128i high =
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), inverse), products[2 * part + 1]);
            Store(dst + 16 * part, _mm_packus_epi16(Div255Epu16(low), Div255Epu16(high)));
        }
    }
};
}

std::uint32_t BlendTripletStepsSSSE3(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                                     std::uint32_t width, unsigned int opacity)
{
    // Colour bytes of the four 4-pixel vectors into three 16-byte vectors of 3-byte pixels.
    const __m128i first0 = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, Z, Z, Z, Z);
    const __m128i first1 = _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 0, 1, 2, 4);
    const __m128i second1 = _mm_setr_epi8(5, 6, 8, 9, 10, 12, 13, 14, Z, Z, Z, Z, Z, Z, Z, Z);
    const __m128i second2 = _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, 0, 1, 2, 4, 5, 6, 8, 9);
    const __m128i third2 = _mm_setr_epi8(10, 12, 13, 14, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z);
    const __m128i third3 = _mm_setr_epi8(Z, Z, Z, Z, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14);
    // Each pixel's weight over its three bytes.
    const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i spread1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i spread2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i zero = _mm_setzero_si128();

    RunBlend run;
    std::uint32_t p = 0;
    for (; p + 16 <= width; p += 16)
    {
        const __m128i block = Load(indices + p);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(indices[p])))) == 0xFFFF)
        {
            if (run.index != indices[p])
            {
                run.index = indices[p];
                const std::uint32_t entry = table[indices[p]];
                const auto m = static_cast<short>((entry >> 24) * opacity / 255);
                run.none = m == 0;
                run.inverse = _mm_set1_epi16(static_cast<short>(255 - m));
                const __m128i e = _mm_set1_epi32(static_cast<int>(entry));
                const __m128i colours[3] = {_mm_or_si128(_mm_shuffle_epi8(e, first0), _mm_shuffle_epi8(e, first1)),
                                            _mm_or_si128(_mm_shuffle_epi8(e, second1), _mm_shuffle_epi8(e, second2)),
                                            _mm_or_si128(_mm_shuffle_epi8(e, third2), _mm_shuffle_epi8(e, third3))};
                const __m128i weight = _mm_set1_epi16(m);
                for (int part = 0; part < 3; ++part)
                {
                    run.products[2 * part] = _mm_mullo_epi16(_mm_unpacklo_epi8(colours[part], zero), weight);
                    run.products[2 * part + 1] = _mm_mullo_epi16(_mm_unpackhi_epi8(colours[part], zero), weight);
                }
            }
            if (!run.none)
                run.Apply(dst + 3 * p);
            continue;
        }
        const __m128i e0 = LookUpFour(indices + p, table);
        const __m128i e1 = LookUpFour(indices + p + 4, table);
        const __m128i e2 = LookUpFour(indices + p + 8, table);
        const __m128i e3 = LookUpFour(indices + p + 12, table);
        // (opacity x alpha) / 255 of the sixteen pixels, one byte each.
        const __m128i alphaLow = _mm_packs_epi32(_mm_srli_epi32(e0, 24), _mm_srli_epi32(e1, 24));
        const __m128i alphaHigh = _mm_packs_epi32(_mm_srli_epi32(e2, 24), _mm_srli_epi32(e3, 24));
        const __m128i weights = _mm_packus_epi16(Div255Epu16(_mm_mullo_epi16(alphaLow, opacityLanes)),
                                                 Div255Epu16(_mm_mullo_epi16(alphaHigh, opacityLanes)));
        // A weight of 0 leaves a byte as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(weights, zero)) == 0xFFFF)
            continue;
        std::uint8_t* d = dst + 3 * p;
        BlendSixteen(d, _mm_or_si128(_mm_shuffle_epi8(e0, first0), _mm_shuffle_epi8(e1, first1)),
                     _mm_shuffle_epi8(weights, spread0));
        BlendSixteen(d + 16, _mm_or_si128(_mm_shuffle_epi8(e1, second1), _mm_shuffle_epi8(e2, second2)),
                     _mm_shuffle_epi8(weights, spread1));
        BlendSixteen(d + 32, _mm_or_si128(_mm_shuffle_epi8(e2, third2), _mm_shuffle_epi8(e3, third3)),
                     _mm_shuffle_epi8(weights, spread2));
    }
    return p;
}
}
