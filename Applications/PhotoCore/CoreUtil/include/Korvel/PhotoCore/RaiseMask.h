#pragma once

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Korvel::PhotoCore::CoreUtil
{
// mask[i] rises to `value` where region[i] is not 0 (the mask only grows), for i below count. The
// two rows must not overlap. Sixteen bytes at a time where the processor allows.
inline void RaiseWhereSet(const std::uint8_t* __restrict region, std::uint8_t* __restrict mask, std::uint32_t count,
                          std::uint8_t value)
{
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i raised = _mm_set1_epi8(static_cast<char>(value));
    for (; i + 16 <= count; i += 16)
    {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(region + i));
        const __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        // Bytes where the region is set take max(mask, value); the others max(mask, 0).
        const __m128i candidate = _mm_andnot_si128(_mm_cmpeq_epi8(in, zero), raised);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + i), _mm_max_epu8(out, candidate));
    }
#endif
    for (; i < count; ++i)
        mask[i] = std::max(mask[i], region[i] != 0 ? value : std::uint8_t(0));
}

// out[i] = max(in[i], value) for i below count; `in` may be `out`. Sixteen bytes at a time where
// the processor allows.
inline void CopyRaised(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count, std::uint8_t value)
{
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i raised = _mm_set1_epi8(static_cast<char>(value));
    for (; i + 16 <= count; i += 16)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_max_epu8(bytes, raised));
    }
#endif
    for (; i < count; ++i)
        out[i] = std::max(in[i], value);
}

// mask[i] rises to `value` for i below count.
inline void RaiseTo(std::uint8_t* mask, std::uint32_t count, std::uint8_t value)
{
    CopyRaised(mask, mask, count, value);
}
}
