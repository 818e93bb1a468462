#pragma once

// The region search of the flood fill over a pixel test, included by the portable and the SSSE3
// unit, each with its own test. Everything here has internal linkage, so that each unit keeps
// the code it was compiled to.
//
// The region is a set of runs: a run is a longest stretch of a row whose pixels lie within the
// bounds, and it belongs to the region whole or not at all. Rows are worked on 64 pixels at a time
// as bits (chunks): a chunk is tested once, when first needed, and the pixels set are kept as bits
// beside the tests. When the set bits of some chunks of a row grow, the rows above and below take
// as seeds their unset pixels within the bounds under those bits (the bits grown by one either
// way for 8-connected regions), and every run holding a seed is set whole: a seed's carry through
// the run's bits, added across chunks upwards and, with the bits reversed, downwards. Rows whose
// bits grew in one turn spread them in the next, so that the rows worked on at a time stay close
// together. The mask is written from the bits when the search ends.
//
// A test has `bool In(row, x)` (the pixel within the bounds) and `std::uint32_t Sixteen(row, x)`
// (bit k: pixel x + k within the bounds; x + 16 must not pass the width).

#include "RegionFill.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <type_traits>
#include <vector>

namespace Korvel::Proc::Photo
{
namespace
{
// Byte k of out (k below count) = 255 when bit k of bits is set, else 0.
inline void SpreadBits(std::uint64_t bits, std::uint8_t* out, std::uint32_t count)
{
    std::uint32_t k = 0;
#if defined(__SSE2__)
    const __m128i select = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    for (; k + 16 <= count; k += 16)
    {
        const auto low = static_cast<std::uint8_t>(bits >> k), high = static_cast<std::uint8_t>(bits >> (k + 8));
        const __m128i spread = _mm_set_epi64x(static_cast<long long>(high * 0x0101010101010101ull),
                                              static_cast<long long>(low * 0x0101010101010101ull));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                         _mm_cmpeq_epi8(_mm_and_si128(spread, select), select));
    }
#endif
    for (; k < count; ++k)
        out[k] = (bits >> k) & 1 ? 255 : 0;
}

template <class Test>
class RegionSearch
{
public:
    // The scratch prepared for the pixels (PrepareFillScratch).
    RegionSearch(const FillPixels& pixels, const Test& test, bool eightConnected, std::uint8_t* mask,
                 std::ptrdiff_t maskStride, FillScratch& scratch)
        : m_pixels(pixels), m_test(test), m_reach(eightConnected ? 1 : 0), m_mask(mask), m_maskStride(maskStride),
          m_chunksPerRow((pixels.width + 63) / 64), m_tested(scratch.tested.data()),
          m_inBounds(scratch.inBounds.data()), m_set(scratch.set.data()), m_seeds(scratch.seeds.data()),
          m_grown(scratch.grown.data())
    {
    }

    void Run(std::uint32_t seedX, std::uint32_t seedY)
    {
        Chunk(seedY, seedX / 64);
        const std::uint32_t left = RunStart(seedY, seedX);
        const std::uint32_t right = NextOut(seedY, seedX + 1, m_pixels.width) - 1;
        Set(seedY, left, right);
        m_next.push_back(Grown{seedY, left / 64, right / 64});
        while (!m_next.empty())
        {
            m_turn.swap(m_next);
            m_next.clear();
            for (const Grown& grown : m_turn)
            {
                if (grown.y > 0)
                    Spread(grown, grown.y - 1);
                if (grown.y + 1 < m_pixels.height)
                    Spread(grown, grown.y + 1);
            }
        }
        WriteMask();
    }

private:
    // Chunks first ... last of row y whose set bits grew.
    struct Grown
    {
        std::uint32_t y;
        std::uint32_t first, last;
    };

    const std::uint8_t* Row(std::uint32_t y) const { return m_pixels.data + std::ptrdiff_t(y) * m_pixels.stride; }
    std::uint8_t* MaskRow(std::uint32_t y) const { return m_mask + std::ptrdiff_t(y) * m_maskStride; }
    std::size_t Index(std::uint32_t y, std::uint32_t c) const { return std::size_t(y) * m_chunksPerRow + c; }

    // The set bits of chunk c of row y; 0 for a chunk not tested, where nothing can be set.
    std::uint64_t SetBits(std::uint32_t y, std::uint32_t c) const
    {
        const std::size_t index = Index(y, c);
        return m_tested[index] ? m_set[index] : 0;
    }

    // Sets in row `to` every run holding a seed under the grown chunks of row grown.y.
    void Spread(const Grown& grown, std::uint32_t to)
    {
        const std::uint32_t last = m_chunksPerRow - 1;
        const std::uint32_t low = grown.first > 0 && m_reach ? grown.first - 1 : grown.first;
        const std::uint32_t high = grown.last < last && m_reach ? grown.last + 1 : grown.last;
        std::uint32_t seeded = 0;
        for (std::uint32_t c = low; c <= high; ++c)
        {
            std::uint64_t under = SetBits(grown.y, c);
            if (m_reach)
                under |= under << 1 | under >> 1 | (c > 0 ? SetBits(grown.y, c - 1) >> 63 : 0)
                         | (c < last ? SetBits(grown.y, c + 1) << 63 : 0);
            std::uint64_t seeds = 0;
            if (under != 0)
            {
                const std::uint64_t bits = Chunk(to, c); // tests the chunk first: its set bits are known after
                seeds = under & bits & ~m_set[Index(to, c)];
            }
            m_seeds[c] = seeds;
            seeded |= seeds != 0;
        }
        if (!seeded)
            return;
        std::uint32_t first = high, end = low;
        // Upwards: each seed's carry runs through the bits above it within its run, across chunks.
        std::uint64_t carry = 0;
        for (std::uint32_t c = low; c <= last && (c <= high || carry); ++c)
        {
            const std::uint64_t bits = Chunk(to, c);
            const std::uint64_t seeds = c <= high ? m_seeds[c] : 0;
            std::uint64_t sum;
            const bool over = __builtin_add_overflow(bits, seeds, &sum);
            const bool overAgain = __builtin_add_overflow(sum, carry, &sum);
            carry = over || overAgain ? 1 : 0;
            Grow(to, c, ((sum ^ bits) & bits) | seeds, first, end);
        }
        // Downwards the same on the bits reversed.
        carry = 0;
        for (std::uint32_t c = high + 1; c-- > 0 && (c >= low || carry);)
        {
            const std::uint64_t bits = Reversed(Chunk(to, c));
            const std::uint64_t seeds = c >= low ? Reversed(m_seeds[c]) : 0;
            std::uint64_t sum;
            const bool over = __builtin_add_overflow(bits, seeds, &sum);
            const bool overAgain = __builtin_add_overflow(sum, carry, &sum);
            carry = over || overAgain ? 1 : 0;
            Grow(to, c, Reversed(((sum ^ bits) & bits) | seeds), first, end);
        }
        // Each stretch of grown chunks spreads on its own: far apart growths of a row (the fronts
        // of a ragged region) do not make the chunks between them looked at again.
        for (std::uint32_t c = first; c <= end && first <= end; ++c)
        {
            if (!m_grown[c])
                continue;
            std::uint32_t stretchEnd = c;
            while (stretchEnd + 1 <= end && m_grown[stretchEnd + 1])
                m_grown[stretchEnd++] = 0;
            m_grown[stretchEnd] = 0;
            m_next.push_back(Grown{to, c, stretchEnd});
            c = stretchEnd;
        }
    }

    // Sets the bits in chunk c of row y (tested); when some are new, marks the chunk grown and
    // widens first ... end to it.
    void Grow(std::uint32_t y, std::uint32_t c, std::uint64_t bits, std::uint32_t& first, std::uint32_t& end)
    {
        std::uint64_t& set = m_set[Index(y, c)];
        if ((bits & ~set) == 0)
            return;
        set |= bits;
        m_grown[c] = 1;
        first = c < first ? c : first;
        end = c > end ? c : end;
    }

    static std::uint64_t Reversed(std::uint64_t bits)
    {
        bits = (bits >> 1 & 0x5555555555555555ull) | (bits & 0x5555555555555555ull) << 1;
        bits = (bits >> 2 & 0x3333333333333333ull) | (bits & 0x3333333333333333ull) << 2;
        bits = (bits >> 4 & 0x0F0F0F0F0F0F0F0Full) | (bits & 0x0F0F0F0F0F0F0F0Full) << 4;
        return __builtin_bswap64(bits);
    }

    // Bit k: pixel 64 c + k of row y within the bounds (pixels past the row are not). Each chunk
    // of 64 pixels is tested once, when it is first asked for.
    std::uint64_t Chunk(std::uint32_t y, std::uint32_t c)
    {
        const std::size_t index = Index(y, c);
        if (m_tested[index])
            return m_inBounds[index];
        const std::uint8_t* row = Row(y);
        const std::uint32_t base = 64 * c;
        std::uint64_t bits = 0;
        for (std::uint32_t k = 0; k < 64 && base + k < m_pixels.width; k += 16)
        {
            if (base + k + 16 <= m_pixels.width)
                bits |= std::uint64_t(m_test.Sixteen(row, base + k)) << k;
            else
                for (std::uint32_t j = k; base + j < m_pixels.width; ++j)
                    bits |= std::uint64_t(m_test.In(row, base + j)) << j;
        }
        m_tested[index] = 1;
        m_inBounds[index] = bits;
        m_set[index] = 0;
        return bits;
    }

    // Sets the run from left to right (its chunks tested).
    void Set(std::uint32_t y, std::uint32_t left, std::uint32_t right)
    {
        std::uint64_t* words = &m_set[std::size_t(y) * m_chunksPerRow];
        for (std::uint32_t c = left / 64; c <= right / 64; ++c)
        {
            const std::uint32_t from = c == left / 64 ? left % 64 : 0;
            const std::uint32_t to = c == right / 64 ? right % 64 : 63;
            words[c] |= (~std::uint64_t(0) >> (63 - to)) & (~std::uint64_t(0) << from);
        }
    }

    // Every byte of the mask, row by row: 255 where set, 0 elsewhere. Written once the region is
    // known, so that the mask is written once and in order.
    void WriteMask() const
    {
        for (std::uint32_t y = 0; y < m_pixels.height; ++y)
        {
            std::uint8_t* out = MaskRow(y);
            const std::size_t first = std::size_t(y) * m_chunksPerRow;
            std::uint32_t zeros = 0; // the start of the bytes still to be cleared
            for (std::uint32_t c = 0; c < m_chunksPerRow; ++c)
            {
                if (!m_tested[first + c] || m_set[first + c] == 0)
                    continue;
                std::memset(out + zeros, 0, 64 * c - zeros);
                const std::uint32_t count = m_pixels.width - 64 * c < 64 ? m_pixels.width - 64 * c : 64;
                SpreadBits(m_set[first + c], out + 64 * c, count);
                zeros = 64 * c + count;
            }
            std::memset(out + zeros, 0, m_pixels.width - zeros);
        }
    }

    // The first pixel from x on before `end` (at most the width) beyond the bounds, or end.
    std::uint32_t NextOut(std::uint32_t y, std::uint32_t x, std::uint32_t end)
    {
        while (x < end)
        {
            const std::uint32_t c = x / 64;
            const std::uint64_t out = ~Chunk(y, c) & (~std::uint64_t(0) << (x % 64));
            if (out != 0)
            {
                const std::uint32_t found = 64 * c + static_cast<std::uint32_t>(__builtin_ctzll(out));
                return found < end ? found : end;
            }
            x = 64 * (c + 1);
        }
        return end;
    }

    // The first pixel of the run that holds pixel x (within the bounds).
    std::uint32_t RunStart(std::uint32_t y, std::uint32_t x)
    {
        while (x > 0)
        {
            // The pixels of x's chunk before x, or the whole chunk before when x starts one.
            const std::uint32_t c = (x - 1) / 64;
            const std::uint32_t before = x - 64 * c;
            const std::uint64_t out =
                ~Chunk(y, c) & (before == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << before) - 1);
            if (out != 0)
                return 64 * c + static_cast<std::uint32_t>(63 - __builtin_clzll(out)) + 1;
            x = 64 * c;
        }
        return 0;
    }

    const FillPixels& m_pixels;
    const Test& m_test;
    const std::uint32_t m_reach;
    std::uint8_t* const m_mask;
    const std::ptrdiff_t m_maskStride;
    const std::uint32_t m_chunksPerRow;
    // Of each chunk (FillScratch): tested, pixels within the bounds, pixels set (the last two
    // only for tested chunks); of one row: the seeds under grown chunks, and which chunks grew.
    std::uint8_t* const m_tested;
    std::uint64_t* const m_inBounds;
    std::uint64_t* const m_set;
    std::uint64_t* const m_seeds;
    std::uint8_t* const m_grown;
    // Rows spread their grown bits in turns: those grown in one turn spread in the next.
    std::vector<Grown> m_turn;
    std::vector<Grown> m_next;
};

// Whether every byte of the pixel at x lies within its bounds.
template <int bytes>
bool PixelIn(const FillPixels& pixels, const std::uint8_t* row, std::uint32_t x)
{
    const std::uint8_t* pixel = row + std::size_t(x) * bytes;
    for (int b = 0; b < bytes; ++b)
        if (pixel[b] < pixels.low[b] || pixel[b] > pixels.high[b])
            return false;
    return true;
}

template <template <int> class Test>
void SearchRegion(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                  std::uint8_t* mask, std::ptrdiff_t maskStride, FillScratch& scratch)
{
    const auto run = [&](const auto& test) {
        RegionSearch<std::decay_t<decltype(test)>>(pixels, test, eightConnected, mask, maskStride, scratch)
            .Run(seedX, seedY);
    };
    if (pixels.bytes == 1)
        run(Test<1>(pixels));
    else if (pixels.bytes == 3)
        run(Test<3>(pixels));
    else
        run(Test<4>(pixels));
}
}
}
