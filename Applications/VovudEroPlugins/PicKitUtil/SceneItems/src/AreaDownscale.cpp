/*
 * Shrinks a picture by weighted averaging in fixed point, first down the rows and then across the
 * columns. ScaleDownByArea settles the pixel format, allocates the result and builds one
 * Reduction, whose tap tables say which source rows and columns feed each result position. For
 * each result row, SumRows folds the source rows into one line of 16-bit sums and ReduceColumns
 * turns that line into pixels. The result rows are split into bands, one made by the calling
 * thread and the others by helpers. The bands share the Reduction read-only, and each has its own
 * scratch line and its own result rows.
 */
#include "AreaDownscale.h"

#include <QThread>

#include <emmintrin.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace Korvel::VovudEro::detail
{
namespace
{
// Fixed-point sums of the weights of one result pixel: rows weigh in 1/128 (a column sum of
// 8-bit values stays within a signed 16-bit lane), columns in 1/256.
constexpr int RowWeightSum = 128;
constexpr int ColumnWeightSum = 256;
constexpr int ResultShift = 15; // log2(RowWeightSum * ColumnWeightSum)
// Bands of fewer result rows are not worth a thread of their own.
constexpr int MinBandRows = 32;
constexpr int MaxBands = 4;

// For each result position along one side, the source positions under it and their weights.
struct AreaTaps
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<std::int16_t> weights; // `stride` a position
    // Room for each position, at least as large as any count; the slots behind a position's count
    // hold zero.
    int stride = 0;

    const std::int16_t* WeightsOf(int position) const { return weights.data() + std::size_t(position) * stride; }
};

// Example: 5 source positions to 2 with a weight sum of 128 give a step of 2.5. Position 0 covers
// 0 to 2.5, so its shares 1, 1 and 0.5 become the weights 51, 51 and 26. Position 1 starts at
// source position 2 with 26, 51 and 51.
AreaTaps MakeTaps(int sourceLength, int targetLength, int weightSum)
{
    const double step = double(sourceLength) / targetLength;
    AreaTaps taps;
    // A span of this length that starts inside a source position can touch one position more than
    // its rounded-up length.
    taps.stride = int(std::ceil(step)) + 1;
    taps.first.resize(std::size_t(targetLength));
    taps.count.resize(std::size_t(targetLength));
    taps.weights.assign(std::size_t(targetLength) * taps.stride, 0);
    std::vector<double> shares(std::size_t(taps.stride));
    for (int i = 0; i < targetLength; ++i)
    {
        const double begin = i * step;
        const double end = std::min<double>(sourceLength, (i + 1) * step);
        // The clamps keep at least one source position in range even when floating-point rounding
        // moves begin or end slightly.
        const int first = std::min(sourceLength - 1, int(begin));
        const int last = std::min(sourceLength, std::max(first + 1, int(std::ceil(end))));
        const int count = std::min(taps.stride, last - first);
        std::int16_t* weights = taps.weights.data() + std::size_t(i) * taps.stride;
        int total = 0;
        int largest = 0;
        for (int k = 0; k < count; ++k)
        {
            const double covered = std::min<double>(first + k + 1, end) - std::max<double>(first + k, begin);
            weights[k] = std::int16_t(std::lround(std::max(0.0, covered) / (end - begin) * weightSum));
            total += weights[k];
            if (weights[k] > weights[largest])
                largest = k;
        }
        // The weights add up to exactly the whole, so that uniform areas keep their value.
        weights[largest] = std::int16_t(weights[largest] + weightSum - total);
        // Weights that rounded to zero at either end are dropped, so their source positions are
        // not read. At least one tap remains.
        int skipped = 0;
        while (skipped + 1 < count && weights[skipped] == 0)
            ++skipped;
        int kept = count - skipped;
        while (kept > 1 && weights[skipped + kept - 1] == 0)
            --kept;
        // The kept weights move to the front to match the raised first index; the ranges may
        // overlap, hence memmove.
        std::memmove(weights, weights + skipped, sizeof(std::int16_t) * std::size_t(kept));
        std::fill(weights + kept, weights + taps.stride, std::int16_t(0));
        taps.first[std::size_t(i)] = first + skipped;
        taps.count[std::size_t(i)] = kept;
    }
    return taps;
}

// sums[b] = sum over the rows of weight x row[b] for the `bytes` bytes of the rows.
void SumRows(const uchar* const* rows, const std::int16_t* weights, int rowCount, int bytes, std::int16_t* sums)
{
    const __m128i zero = _mm_setzero_si128();
    int b = 0;
    // Sixteen bytes a step, widened to 16-bit lanes in their original order, so sums[b] belongs to
    // byte b. A uniform column of 255 reaches 255 x 128 = 32640, just within a signed lane.
    for (; b + 16 <= bytes; b += 16)
    {
        __m128i low = zero;
        __m128i high = zero;
        for (int r = 0; r < rowCount; ++r)
        {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[r] + b));
            const __m128i weight = _mm_set1_epi16(weights[r]);
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), weight));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), weight));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + b), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + b + 8), high);
    }
    // The bytes left when the width is not a multiple of four pixels; a full vector load here
    // would read past the row. A width of 5 has 20 bytes: one vector step, then 4 single bytes.
    for (; b < bytes; ++b)
    {
        int sum = 0;
        for (int r = 0; r < rowCount; ++r)
            sum += weights[r] * rows[r][b];
        sums[b] = std::int16_t(sum);
    }
}

// One result row from the column sums of its source rows (four 16-bit channels a pixel).
void ReduceColumns(const std::int16_t* sums, const AreaTaps& columns, int width, uchar* out)
{
    // Half of the divisor, so that the final shift rounds to nearest instead of down.
    const __m128i rounding = _mm_set1_epi32(1 << (ResultShift - 1));
    for (int x = 0; x < width; ++x)
    {
        const std::int16_t* pixel = sums + 4 * std::size_t(columns.first[std::size_t(x)]);
        const std::int16_t* weights = columns.WeightsOf(x);
        const int count = columns.count[std::size_t(x)];
        __m128i total = _mm_setzero_si128();
        int k = 0;
        // Two pixels a step: their channels side by side, each pair times its two weights.
        for (; k + 2 <= count; k += 2)
        {
            const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 4 * k));
            // Puts each channel of the first pixel next to the same channel of the second, the
            // layout in which madd multiplies and adds pairs.
            const __m128i paired = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
            // The first weight goes in the low half, matching the pair order. The casts through
            // uint16_t keep a sign from spreading into the other half.
            const int weightPair = int(std::uint16_t(weights[k])) | (int(std::uint16_t(weights[k + 1])) << 16);
            total = _mm_add_epi32(total, _mm_madd_epi16(paired, _mm_set1_epi32(weightPair)));
        }
        // The last tap of an odd count is loaded alone, as eight bytes, so nothing behind the last
        // pixel's sums is read. Zeros fill the second place of each pair.
        if (k < count)
        {
            const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel + 4 * k));
            const __m128i widened = _mm_unpacklo_epi16(one, _mm_setzero_si128());
            total = _mm_add_epi32(total, _mm_madd_epi16(widened, _mm_set1_epi32(weights[k])));
        }
        // A uniform 200 gives 200 x 128 x 256 = 6553600; with the rounding added and shifted by 15
        // it is 200 again.
        const __m128i channels = _mm_srai_epi32(_mm_add_epi32(total, rounding), ResultShift);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(channels, channels), _mm_setzero_si128());
        const int value = _mm_cvtsi128_si32(packed);
        std::memcpy(out + 4 * std::size_t(x), &value, 4);
    }
}

// Everything the bands share, finished before any thread starts. MakeBand is const and writes only
// its own rows and the scratch it is handed, so bands can run at the same time.
class Reduction
{
public:
    Reduction(const QImage& picture, QImage& result)
        : picture(picture),
          resultBits(result.bits()),
          resultStride(std::size_t(result.bytesPerLine())),
          resultWidth(result.width()),
          rows(MakeTaps(picture.height(), result.height(), RowWeightSum)),
          columns(MakeTaps(picture.width(), result.width(), ColumnWeightSum))
    {
    }

    // Result rows [from, to).
    void MakeBand(int from, int to, std::vector<std::int16_t>& sums) const
    {
        const int bytes = picture.width() * 4;
        std::vector<const uchar*> sourceRows(std::size_t(rows.stride));
        for (int y = from; y < to; ++y)
        {
            const int first = rows.first[std::size_t(y)];
            const int count = rows.count[std::size_t(y)];
            for (int r = 0; r < count; ++r)
                sourceRows[std::size_t(r)] = picture.constScanLine(first + r);
            SumRows(sourceRows.data(), rows.WeightsOf(y), count, bytes, sums.data());
            ReduceColumns(sums.data(), columns, resultWidth, resultBits + resultStride * std::size_t(y));
        }
    }

    // Whole-row scratch space for one band.
    std::vector<std::int16_t> Sums() const { return std::vector<std::int16_t>(std::size_t(picture.width()) * 4); }

private:
    // Held by reference: the picture must outlive this object and all threads that use it.
    const QImage& picture;
    // Taken once: threads write their own rows through them.
    uchar* resultBits;
    std::size_t resultStride;
    int resultWidth;
    AreaTaps rows;
    AreaTaps columns;
};

// A picture over memory the system may back with large pages: first touches of a large picture's
// memory are what its making costs most.
QImage NewPicture(QSize size, QImage::Format format)
{
    constexpr std::size_t LargePage = std::size_t(2) << 20;
    const int bytesPerLine = size.width() * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    if (bytes < LargePage)
        return QImage(size, format);
    // aligned_alloc wants a size that is a multiple of the alignment: 1000 x 1000 pixels take
    // 4000000 bytes, rounded up to two pages, 4194304.
    const std::size_t rounded = (bytes + LargePage - 1) / LargePage * LargePage;
    void* memory = std::aligned_alloc(LargePage, rounded);
    if (!memory)
        return QImage();
    // Only a hint, so its result is not checked: if it is refused, the memory works with ordinary
    // pages.
    madvise(memory, rounded, MADV_HUGEPAGE);
    // The image takes over the memory and frees it through the callback when its last copy goes.
    // The pixels start uninitialised; the bands have to write every one.
    return QImage(static_cast<uchar*>(memory), size.width(), size.height(), bytesPerLine, format,
                  [](void* pixels) { std::free(pixels); }, memory);
}

// The formats with four 8-bit channels a pixel, the only layout the sums can work on.
bool KeepsFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}
}

// The call for another format recurses only once, because both formats it converts to are kept.
QImage ScaleDownByArea(const QImage& picture, QSize target)
{
    if (!KeepsFormat(picture.format()))
        return ScaleDownByArea(picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                  : QImage::Format_RGB32),
                               target);
    QImage result = NewPicture(target, picture.format());
    if (result.isNull() || picture.isNull())
        return QImage();
    const Reduction reduction(picture, result);

    // A result 100 rows high gets at most 100 / 32 = 3 bands; one below 32 rows gets 0 from the
    // division and is raised to 1.
    const int bands = std::max(1, std::min({MaxBands, QThread::idealThreadCount(), target.height() / MinBandRows}));
    std::vector<std::vector<std::int16_t>> sums;
    // All scratch lines exist before the first thread starts, so the outer vector never moves
    // under a running band.
    for (int band = 0; band < bands; ++band)
        sums.push_back(reduction.Sums());
    // Neighbouring bands share their boundary, leaving no gap or overlap: 100 rows in 3 bands
    // start at 0, 33 and 66 and end at 100. The 64-bit product cannot overflow.
    const auto bandStart = [&](int band) { return int(std::int64_t(target.height()) * band / bands); };
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band)
    {
        const int from = bandStart(band);
        const int to = bandStart(band + 1);
        try
        {
            helpers.emplace_back([&reduction, &sums, band, from, to] { reduction.MakeBand(from, to, sums[std::size_t(band)]); });
        }
        catch (const std::system_error&)
        {
            // No thread to spare: this one makes the band.
            reduction.MakeBand(from, to, sums[std::size_t(band)]);
        }
    }
    reduction.MakeBand(0, bandStart(1), sums.front());
    // The helpers use locals of this function by reference, so they must end before it returns.
    for (std::thread& helper : helpers)
        helper.join();
    return result;
}
}
