// The flood fill's pixel test sixteen pixels a step with SSSE3: the pixels' bytes compared with
// their bounds, and 3-byte pixels first sorted into one vector per byte with byte shuffles. This
// file alone is compiled with -mssse3; it is called only on processors that have SSSE3. It makes
// no code of templates shared with other units (the search's types are its own), so that such
// code is never the SSSE3 one.

#include "RegionFillSearch.h"

#include <tmmintrin.h>

namespace Korvel::Proc::Photo
{
namespace
{
constexpr char Z = static_cast<char>(0x80);

inline __m128i Load(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// 0xFF in each byte of v within its bounds.
inline __m128i Within(__m128i v, __m128i low, __m128i high)
{
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, low), v), _mm_cmpeq_epi8(_mm_min_epu8(v, high), v));
}

template <int bytes>
class VectorTest;

template <>
class VectorTest<1>
{
public:
    explicit VectorTest(const FillPixels& pixels)
        : m_pixels(pixels), m_low(_mm_set1_epi8(static_cast<char>(pixels.low[0]))),
          m_high(_mm_set1_epi8(static_cast<char>(pixels.high[0])))
    {
    }

    bool In(const std::uint8_t* row, std::uint32_t x) const { return PixelIn<1>(m_pixels, row, x); }

    std::uint32_t Sixteen(const std::uint8_t* row, std::uint32_t x) const
    {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(Within(Load(row + x), m_low, m_high)));
    }

private:
    const FillPixels& m_pixels;
    __m128i m_low, m_high;
};

template <>
class VectorTest<3>
{
public:
    explicit VectorTest(const FillPixels& pixels) : m_pixels(pixels)
    {
        for (int b = 0; b < 3; ++b)
        {
            m_low[b] = _mm_set1_epi8(static_cast<char>(pixels.low[b]));
            m_high[b] = _mm_set1_epi8(static_cast<char>(pixels.high[b]));
        }
    }

    bool In(const std::uint8_t* row, std::uint32_t x) const { return PixelIn<3>(m_pixels, row, x); }

    std::uint32_t Sixteen(const std::uint8_t* row, std::uint32_t x) const
    {
        const std::uint8_t* at = row + 3 * std::size_t(x);
        const __m128i v0 = Load(at), v1 = Load(at + 16), v2 = Load(at + 32);
        // Byte b of the sixteen pixels: bytes b, b + 3, ... of the 48.
        const __m128i first = Gather(v0, v1, v2, _mm_setr_epi8(0, 3, 6, 9, 12, 15, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z),
                                     _mm_setr_epi8(Z, Z, Z, Z, Z, Z, 2, 5, 8, 11, 14, Z, Z, Z, Z, Z),
                                     _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 1, 4, 7, 10, 13));
        const __m128i second = Gather(v0, v1, v2, _mm_setr_epi8(1, 4, 7, 10, 13, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z),
                                      _mm_setr_epi8(Z, Z, Z, Z, Z, 0, 3, 6, 9, 12, 15, Z, Z, Z, Z, Z),
                                      _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 2, 5, 8, 11, 14));
        const __m128i third = Gather(v0, v1, v2, _mm_setr_epi8(2, 5, 8, 11, 14, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z),
                                     _mm_setr_epi8(Z, Z, Z, Z, Z, 1, 4, 7, 10, 13, Z, Z, Z, Z, Z, Z),
                                     _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 0, 3, 6, 9, 12, 15));
        const __m128i in = _mm_and_si128(_mm_and_si128(Within(first, m_low[0], m_high[0]),
                                                       Within(second, m_low[1], m_high[1])),
                                         Within(third, m_low[2], m_high[2]));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(in));
    }

private:
    static __m128i Gather(__m128i v0, __m128i v1, __m128i v2, __m128i s0, __m128i s1, __m128i s2)
    {
        return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, s0), _mm_shuffle_epi8(v1, s1)),
                            _mm_shuffle_epi8(v2, s2));
    }

    const FillPixels& m_pixels;
    __m128i m_low[3], m_high[3];
};

template <>
class VectorTest<4>
{
public:
    explicit VectorTest(const FillPixels& pixels)
        : m_pixels(pixels),
          m_low(_mm_set1_epi32(static_cast<int>(pixels.low[0] | pixels.low[1] << 8 | pixels.low[2] << 16
                                                | std::uint32_t(pixels.low[3]) << 24))),
          m_high(_mm_set1_epi32(static_cast<int>(pixels.high[0] | pixels.high[1] << 8 | pixels.high[2] << 16
                                                 | std::uint32_t(pixels.high[3]) << 24)))
    {
    }

    bool In(const std::uint8_t* row, std::uint32_t x) const { return PixelIn<4>(m_pixels, row, x); }

    std::uint32_t Sixteen(const std::uint8_t* row, std::uint32_t x) const
    {
        const std::uint8_t* at = row + 4 * std::size_t(x);
        const __m128i all = _mm_set1_epi32(-1);
        const auto four = [&](int k) {
            return _mm_cmpeq_epi32(Within(Load(at + 16 * k), m_low, m_high), all);
        };
        const __m128i in = _mm_packs_epi16(_mm_packs_epi32(four(0), four(1)), _mm_packs_epi32(four(2), four(3)));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(in));
    }

private:
    const FillPixels& m_pixels;
    __m128i m_low, m_high;
};
}

void FillRegionSSSE3(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                     std::uint8_t* mask, std::ptrdiff_t maskStride, FillScratch& scratch)
{
    PrepareFillScratch(scratch, pixels);
    SearchRegion<VectorTest>(pixels, seedX, seedY, eightConnected, mask, maskStride, scratch);
}
}
