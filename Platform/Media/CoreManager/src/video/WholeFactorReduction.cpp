/*
 * Shrinks packed RGB pictures by whole factors, making each destination pixel the rounded mean of
 * a block of source pixels. ReduceByWholeFactors checks that the formats and sizes suit, works out
 * the factors and hands bands of destination rows to InRowBands. Each band runs either a 2 x 2
 * path or a general one that first adds up rows and then columns. The bands share one read-only
 * Reduction and own their scratch buffers, so they need no locking. BlocksBeforeReduction serves a
 * caller that wants to shrink by blocks first and leave the remaining scaling to another step.
 */
#include "video/WholeFactorReduction.h"

#include "video/RowBands.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace Korvel::Core::Details
{
namespace
{
constexpr int kMaxReductionFactor = 16; // 16 x 16 bytes of 255 still add up within 16 bits
// Pictures of more than this many source pixels are cut into bands reduced side by side, bands of
// about this size, several for each thread: whichever thread is free takes the next, so that a
// thread the system holds back delays the picture by one small band only.
constexpr long kReductionPixelsPerBand = 250000;
constexpr int kReductionBandsPerThread = 4;

// Doubles as the test for support: 0 means that the format cannot be reduced here. The order of
// the channels does not matter, since each byte position is averaged separately, alpha included.
int PackedRgbBytesPerPixel(AVPixelFormat format)
{
    switch (format)
    {
    case AV_PIX_FMT_RGB24:
    case AV_PIX_FMT_BGR24:
        return 3;
    case AV_PIX_FMT_RGBA:
    case AV_PIX_FMT_BGRA:
    case AV_PIX_FMT_ARGB:
    case AV_PIX_FMT_ABGR:
    case AV_PIX_FMT_RGB0:
    case AV_PIX_FMT_BGR0:
    case AV_PIX_FMT_0RGB:
    case AV_PIX_FMT_0BGR:
        return 4;
    default:
        return 0;
    }
}

int DefaultReductionBands(const ImageRef& source)
{
    // The division rounds down, so a picture below 500000 pixels stays in one band. 1920 x 1080 is
    // 2073600 pixels and asks for 8 bands, which a machine with one thread limits to 4.
    const long pixels = static_cast<long>(source.width) * source.height;
    return static_cast<int>(
        std::clamp<long>(pixels / kReductionPixelsPerBand, 1, long(kReductionBandsPerThread) * BandThreads()));
}

// floor((sum + area / 2) / area) by a multiplication: exact for every sum of up to 256 bytes.
class RoundedAverage
{
public:
    // The multiplier is 2^32 / area rounded up. For area 9 it is 477218589; a sum of 100 becomes
    // 104 with the half added, and the product shifted down by 32 bits is 11, as is 104 / 9.
    // Rounding up adds less than 65408 / 2^32 to the quotient, too little to reach the next whole
    // number, which is at least 1 / 256 away.
    explicit RoundedAverage(unsigned area)
        : m_half(area / 2), m_multiplier(((std::uint64_t(1) << 32) + area - 1) / area)
    {
    }
    std::uint8_t operator()(unsigned sum) const
    {
        return static_cast<std::uint8_t>((std::uint64_t(sum + m_half) * m_multiplier) >> 32);
    }

private:
    unsigned m_half;
    std::uint64_t m_multiplier;
};

// Refers to the caller's images without copying them, so it must not outlive the call that made
// it. Row offsets are computed in ptrdiff_t, which keeps large pictures from overflowing int and
// lets a stride be negative.
struct Reduction
{
    const ImageRef& source;
    const ImageRef& destination;
    int factorX;
    int factorY;
    int bytes; // a pixel

    const std::uint8_t* SourceRow(int row) const
    {
        return source.data[0] + static_cast<std::ptrdiff_t>(row) * source.linesize[0];
    }
    std::uint8_t* DestinationRow(int row) const
    {
        return destination.data[0] + static_cast<std::ptrdiff_t>(row) * destination.linesize[0];
    }
    // Bytes of the source rows under one destination row.
    int SourceSpan() const { return destination.width * factorX * bytes; }
};

// 2 x 2: averages[i] = the rounded mean of top[i], top[i + bytes], bottom[i] and
// bottom[i + bytes]; at the start of every other source pixel that is a destination pixel.
void AveragePairsOfPixelPairs(const std::uint8_t* top, const std::uint8_t* bottom, int span, int bytes,
                              std::uint8_t* averages)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    int i = 0;
    // The second load of each row starts one pixel further on, so the bound includes `bytes` to
    // keep that load inside the span.
    for (; i + bytes + 16 <= span; i += 16)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i + bytes));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i + bytes));
        // Bytes are widened to 16 bits because four of them plus the rounding 2 reach 1022. The
        // same rounding is used in the scalar tail, so the result does not depend on where the
        // vector loop stops: 10, 11, 12, 12 give 47 >> 2 = 11 in both.
        __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        low = _mm_add_epi16(low, _mm_add_epi16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero)));
        __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        high = _mm_add_epi16(high, _mm_add_epi16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero)));
        low = _mm_srli_epi16(_mm_add_epi16(low, two), 2);
        high = _mm_srli_epi16(_mm_add_epi16(high, two), 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(averages + i), _mm_packus_epi16(low, high));
    }
    // Stops one pixel before the end, as the last source pixel has no right neighbour. Nothing is
    // lost: the last destination pixel takes its averages from the pixel before it.
    for (; i + bytes < span; ++i)
        averages[i] = static_cast<std::uint8_t>((top[i] + top[i + bytes] + bottom[i] + bottom[i + bytes] + 2) >> 2);
}

// The destination pixels out of the averages: the first of every two pixels. `averages` holds
// at least 2 x width pixels and 16 bytes more.
void TakeEveryOtherPixel(const std::uint8_t* averages, int width, int bytes, std::uint8_t* row)
{
    int x = 0;
    if (bytes == 4)
    {
        for (; x + 4 <= width; x += 4)
        {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(averages + 8 * x));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(averages + 8 * x + 16));
            // Each shuffle moves pixels 0 and 2 of its four into the lower half, and the unpack
            // joins the two halves, so eight averages yield pixels 0, 2, 4 and 6.
            const __m128i even = _mm_unpacklo_epi64(_mm_shuffle_epi32(first, _MM_SHUFFLE(3, 1, 2, 0)),
                                                    _mm_shuffle_epi32(second, _MM_SHUFFLE(3, 1, 2, 0)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x), even);
        }
    }
    else
    {
        // Four bytes at a time; the fourth is the next pixel's first, written again right after.
        for (; x + 1 < width; ++x)
            std::memcpy(row + 3 * x, averages + 6 * x, 4);
    }
    // Copies exactly `bytes` for what remains. In the three-byte case this is the last pixel,
    // where a four-byte write would run past the row and could hit a row that another band is
    // writing.
    for (; x < width; ++x)
        std::memcpy(row + std::size_t(x) * bytes, averages + std::size_t(x) * 2 * bytes, std::size_t(bytes));
}

bool ReduceTwoByTwo(const Reduction& reduction, int top, int rows)
{
    const int span = reduction.SourceSpan();
    // Allocated once per band, not shared, since bands may run at the same time. The 16 spare
    // bytes are the room TakeEveryOtherPixel asks for.
    std::vector<std::uint8_t> averages(std::size_t(span) + 16);
    for (int y = top; y < top + rows; ++y)
    {
        AveragePairsOfPixelPairs(reduction.SourceRow(2 * y), reduction.SourceRow(2 * y + 1), span, reduction.bytes,
                                 averages.data());
        TakeEveryOtherPixel(averages.data(), reduction.destination.width, reduction.bytes,
                            reduction.DestinationRow(y));
    }
    return true;
}

// sums[i] = the sum of rows[r][i] over the `count` rows, for the first `span` bytes.
void SumRows(const std::uint8_t* const* rows, int count, int span, std::uint16_t* sums)
{
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= span; i += 16)
    {
        // Sixteen columns are summed over all rows before moving on, so the totals stay in
        // registers. With at most 16 rows a total is at most 4080, well within 16 bits.
        __m128i low = zero;
        __m128i high = zero;
        for (int r = 0; r < count; ++r)
        {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[r] + i));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(bytes, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(bytes, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i + 8), high);
    }
    for (; i < span; ++i)
    {
        unsigned sum = 0;
        for (int r = 0; r < count; ++r)
            sum += rows[r][i];
        sums[i] = static_cast<std::uint16_t>(sum);
    }
}

// The pixel size is a template argument so that the inner loops have a fixed channel count. `sums`
// has one entry per source byte: with factor 3 and 3 bytes, destination pixel 2 starts at entry 18
// and its first channel adds entries 18, 21 and 24.
template <int Bytes>
void AverageColumns(const std::uint16_t* sums, int width, int factor, const RoundedAverage& average,
                    std::uint8_t* row)
{
    for (int x = 0; x < width; ++x)
    {
        const std::uint16_t* block = sums + std::size_t(x) * factor * Bytes;
        for (int c = 0; c < Bytes; ++c)
        {
            unsigned sum = 0;
            for (int k = 0; k < factor; ++k)
                sum += block[k * Bytes + c];
            row[x * Bytes + c] = average(sum);
        }
    }
}

// The two factors may differ, and one of them may be 1: 3 x 1 sums a single row and averages over
// an area of 3.
bool ReduceAnyFactors(const Reduction& reduction, int top, int rows)
{
    const int span = reduction.SourceSpan();
    const RoundedAverage average(unsigned(reduction.factorX * reduction.factorY));
    std::vector<std::uint16_t> sums(static_cast<std::size_t>(span));
    std::vector<const std::uint8_t*> sourceRows(static_cast<std::size_t>(reduction.factorY));
    for (int y = top; y < top + rows; ++y)
    {
        for (int r = 0; r < reduction.factorY; ++r)
            sourceRows[std::size_t(r)] = reduction.SourceRow(y * reduction.factorY + r);
        SumRows(sourceRows.data(), reduction.factorY, span, sums.data());
        if (reduction.bytes == 3)
            AverageColumns<3>(sums.data(), reduction.destination.width, reduction.factorX, average,
                              reduction.DestinationRow(y));
        else
            AverageColumns<4>(sums.data(), reduction.destination.width, reduction.factorX, average,
                              reduction.DestinationRow(y));
    }
    return true;
}

// The largest factor up to kMaxReductionFactor that divides `source` and leaves at least twice
// `destination`, or 1.
int BlockFactor(int source, int destination)
{
    // Starts at the largest factor that leaves twice the destination and goes down to the first
    // that divides evenly. From 1000 to 150 it starts at 3, which does not divide 1000, and
    // settles on 2, leaving 500. A source below twice the destination skips the loop.
    // `destination` must be positive, as the caller has checked.
    for (int factor = std::min(kMaxReductionFactor, source / (2 * destination)); factor > 1; --factor)
        if (source % factor == 0)
            return factor;
    return 1;
}
}

BlockFactors BlocksBeforeReduction(const ImageRef& source, const ImageRef& destination)
{
    if (PackedRgbBytesPerPixel(source.format) == 0 || destination.format != source.format || destination.width <= 0
        || destination.height <= 0 || source.width <= 0 || source.height <= 0)
        return BlockFactors{};
    // Width and height are decided separately, so a picture may be reduced along one axis and kept
    // along the other.
    return BlockFactors{BlockFactor(source.width, destination.width), BlockFactor(source.height, destination.height)};
}

bool ReduceByWholeFactors(const ImageRef& source, const ImageRef& destination)
{
    return ReduceByWholeFactors(source, destination, DefaultReductionBands(source));
}

bool ReduceByWholeFactors(const ImageRef& source, const ImageRef& destination, int bands)
{
    const int bytes = PackedRgbBytesPerPixel(source.format);
    // The size checks come before the remainders so that a destination of width or height 0 is
    // refused and not divided by. A false from here or from the factor check below means that no
    // pixel has been written.
    if (bytes == 0 || destination.format != source.format || destination.width <= 0 || destination.height <= 0
        || !source.data[0] || !destination.data[0] || source.width % destination.width != 0
        || source.height % destination.height != 0)
        return false;
    const Reduction reduction{source, destination, source.width / destination.width,
                              source.height / destination.height, bytes};
    // Larger factors could overflow the 16-bit sums and the exact range of RoundedAverage; 1 x 1
    // is refused because there is nothing to reduce.
    if (reduction.factorX > kMaxReductionFactor || reduction.factorY > kMaxReductionFactor
        || (reduction.factorX == 1 && reduction.factorY == 1))
        return false;

    const bool twoByTwo = reduction.factorX == 2 && reduction.factorY == 2;
    // Bands may start at any destination row, hence the multiple of 1: each destination row reads
    // its own group of source rows.
    return InRowBands(destination.height, bands, 1, [&](int top, int rows) {
        try
        {
            return twoByTwo ? ReduceTwoByTwo(reduction, top, rows) : ReduceAnyFactors(reduction, top, rows);
        }
        catch (const std::bad_alloc&)
        {
            // Work given to InRowBands must not throw, so a failed allocation becomes a false for
            // the whole reduction. Other bands may have written their rows by then, so the
            // destination can be partly filled.
            return false;
        }
    });
}
}
