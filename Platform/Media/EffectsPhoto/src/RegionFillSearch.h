#pragma once

// The region search of the flood fill over a pixel test, included by the portable and the SSSE3
// unit, each with its own test. Everything here has internal linkage, so that each unit keeps
// the code it was compiled to.
//
// The region is a set of runs: a run is a longest stretch of a row whose pixels lie within the
// bounds, and it belongs to the region whole or not at all. A run found is set at once (in bits
// of its row kept with the tests), so that a run is set at its first pixel exactly when it was
// found before; the mask is written from those bits when the search ends.
// Each run found looks for runs on the rows above and below within its own columns (one more on
// either side for 8-connected regions); towards the row it was found from, only the columns
// beyond the run that found it are searched, since those below it are that run. The runs found
// in one turn are looked around in the next, so that the rows worked on at a time stay close
// together.
//
// A test has `bool In(row, x)` (the pixel within the bounds) and `std::uint32_t Sixteen(row, x)`
// (bit k: pixel x + k within the bounds; x + 16 must not pass the width). Rows are tested in
// chunks of 64 pixels from the row's start, each once, and runs are found in the chunks' bits.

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
    RegionSearch(const FillPixels& pixels, const Test& test, bool eightConnected, std::uint8_t* mask,
                 std::ptrdiff_t maskStride, FillScratch& scratch)
        : m_pixels(pixels), m_test(test), m_reach(eightConnected ? 1 : 0), m_mask(mask), m_maskStride(maskStride),
          m_chunksPerRow((std::size_t(pixels.width) + 63) / 64)
    {
        const std::size_t chunks = m_chunksPerRow * pixels.height;
        scratch.tested.assign(chunks, 0);
        if (scratch.inBounds.size() < chunks)
        {
            scratch.inBounds.resize(chunks);
            scratch.set.resize(chunks);
        }
        m_tested = scratch.tested.data();
        m_inBounds = scratch.inBounds.data();
        m_set = scratch.set.data();
    }

    void Run(std::uint32_t seedX, std::uint32_t seedY)
    {
        // Every run's chunks are tested before it is set: the seed's one is tested here.
        Chunk(seedY, seedX / 64);
        const std::uint32_t left = RunStart(seedY, seedX);
        const std::uint32_t right = NextOut(seedY, seedX + 1, m_pixels.width) - 1;
        Set(seedY, left, right);
        m_next.push_back(Span{seedY, left, right, 0, 0, 0});
        while (!m_next.empty())
        {
            m_turn.swap(m_next);
            m_next.clear();
            for (const Span& run : m_turn)
                LookAround(run);
        }
        WriteMask();
    }

private:
    struct Span
    {
        std::uint32_t y;
        std::uint32_t left, right;
        int step; // the direction it was found in; 0 for the seed's run
        std::uint32_t foundLeft, foundRight;
    };

    // Every new run of the rows above and below.
    void LookAround(const Span& run)
    {
        const std::uint32_t from = run.left >= m_reach ? run.left - m_reach : 0;
        const std::uint32_t to = run.right + m_reach < m_pixels.width ? run.right + m_reach : m_pixels.width - 1;
        if (run.step == 0)
        {
            if (run.y > 0)
                Search(run, -1, from, to);
            if (run.y + 1 < m_pixels.height)
                Search(run, 1, from, to);
            return;
        }
        const std::int64_t ahead = std::int64_t(run.y) + run.step;
        if (ahead >= 0 && ahead < std::int64_t(m_pixels.height))
            Search(run, run.step, from, to);
        // Back towards the row it was found from, beyond the run that found it.
        if (from < run.foundLeft)
            Search(run, -run.step, from, to < run.foundLeft - 1 ? to : run.foundLeft - 1);
        if (to > run.foundRight)
            Search(run, -run.step, from > run.foundRight + 1 ? from : run.foundRight + 1, to);
    }

    const std::uint8_t* Row(std::uint32_t y) const { return m_pixels.data + std::ptrdiff_t(y) * m_pixels.stride; }
    std::uint8_t* MaskRow(std::uint32_t y) const { return m_mask + std::ptrdiff_t(y) * m_maskStride; }

    // Every run of row run.y + step that meets the columns from ... to: set and pushed when new.
    void Search(const Span& run, int step, std::uint32_t from, std::uint32_t to)
    {
        const auto y = static_cast<std::uint32_t>(std::int64_t(run.y) + step);
        std::uint32_t x = from;
        while (x <= to)
        {
            x = NextIn(y, x, to + 1);
            if (x > to)
                break;
            const std::uint32_t left = x == from ? RunStart(y, x) : x;
            const std::uint32_t right = NextOut(y, x + 1, m_pixels.width) - 1;
            if (!IsSet(y, left))
            {
                Set(y, left, right);
                m_next.push_back(Span{y, left, right, step, run.left, run.right});
            }
            x = right + 2;
        }
    }

    // Bit k: pixel 64 c + k of row y within the bounds (pixels past the row are not). Each chunk
    // of 64 pixels is tested once, when it is first asked for.
    std::uint64_t Chunk(std::uint32_t y, std::uint32_t c)
    {
        const std::size_t index = std::size_t(y) * m_chunksPerRow + c;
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

    // Whether pixel x of row y is set; its chunk must have been tested.
    bool IsSet(std::uint32_t y, std::uint32_t x) const
    {
        return (m_set[std::size_t(y) * m_chunksPerRow + x / 64] >> (x % 64)) & 1;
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

    // The first pixel from x on before `end` (at most the width) within the bounds, or end.
    std::uint32_t NextIn(std::uint32_t y, std::uint32_t x, std::uint32_t end)
    {
        while (x < end)
        {
            const std::uint32_t c = x / 64;
            const std::uint64_t in = Chunk(y, c) & (~std::uint64_t(0) << (x % 64));
            if (in != 0)
            {
                const std::uint32_t found = 64 * c + static_cast<std::uint32_t>(__builtin_ctzll(in));
                return found < end ? found : end;
            }
            x = 64 * (c + 1);
        }
        return end;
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
    // Runs are looked around in turns: the runs found in one turn are looked around in the next.
    std::vector<Span> m_turn;
    std::vector<Span> m_next;
    const std::size_t m_chunksPerRow;
    // Of each chunk (FillScratch): tested, pixels within the bounds, pixels set (the last two
    // only for tested chunks).
    std::uint8_t* m_tested;
    std::uint64_t* m_inBounds;
    std::uint64_t* m_set;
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
