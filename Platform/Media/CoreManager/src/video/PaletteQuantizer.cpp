/*
 * Turns a BGRA picture into palette indices in three passes over shared member tables. Count
 * builds a histogram of coarse colour bins, Split divides the list of occurring bins into boxes,
 * and Quantize averages each box into a palette entry and then maps every pixel through its bin.
 * The order is fixed, because each step reads what the one before left in the members. The tables
 * are reused from picture to picture, so one object serves one call at a time.
 */
#include "PaletteQuantizer.h"

#include <algorithm>

namespace Korvel::Core::Details
{
namespace
{
constexpr int MAX_COLOURS = 256;

// Red takes bits 10 to 14, green 5 to 9 and blue 0 to 4; alpha is ignored. Blue 255, green 128,
// red 8 gives 1024 + 512 + 31 = 1567.
int Bin(const std::uint8_t* bgra)
{
    return (bgra[2] >> 3) << 10 | (bgra[1] >> 3) << 5 | (bgra[0] >> 3);
}

// Channel 0 blue, 1 green, 2 red of a bin.
int Channel(int bin, int channel)
{
    return (bin >> (5 * channel)) & 31;
}
}

void PaletteQuantizer::Count(const ImageRef& source)
{
    std::fill(m_count.begin(), m_count.end(), 0u);
    std::fill(m_sum.begin(), m_sum.end(), 0u);
    for (int y = 0; y < source.height; ++y)
    {
        const std::uint8_t* pixel = source.data[0] + static_cast<std::ptrdiff_t>(y) * source.linesize[0];
        for (int x = 0; x < source.width; ++x, pixel += 4)
        {
            const int bin = Bin(pixel);
            ++m_count[bin];
            // The sums keep all 8 bits of each channel, so palette colours are true means and not
            // bin corners.
            m_sum[bin * 3] += pixel[0];
            m_sum[bin * 3 + 1] += pixel[1];
            m_sum[bin * 3 + 2] += pixel[2];
        }
    }
    m_used.clear();
    for (int bin = 0; bin < BINS; ++bin)
        if (m_count[bin] != 0)
            m_used.push_back(static_cast<std::uint16_t>(bin));
}

// On equal ranges the lower channel wins. A box with one bin gets range 0, and an empty one keeps
// -1; Split passes over both.
void PaletteQuantizer::MeasureRange(Box& box) const
{
    box.range = -1;
    for (int channel = 0; channel < 3; ++channel)
    {
        int low = 31;
        int high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
        {
            low = std::min(low, Channel(m_used[i], channel));
            high = std::max(high, Channel(m_used[i], channel));
        }
        if (high - low > box.range)
        {
            box.range = high - low;
            box.axis = channel;
        }
    }
}

// Splits the box with the widest colour range at the median of its pixels until there are enough
// boxes or no box holds more than one colour.
void PaletteQuantizer::Split()
{
    m_boxes.assign(1, Box{0, m_used.size()});
    MeasureRange(m_boxes.front());
    while (m_boxes.size() < MAX_COLOURS)
    {
        int widest = -1;
        int widestRange = 0;
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i].end - m_boxes[i].begin >= 2 && m_boxes[i].range > widestRange)
            {
                widestRange = m_boxes[i].range;
                widest = static_cast<int>(i);
            }
        if (widest < 0)
            break;
        Box& box = m_boxes[static_cast<std::size_t>(widest)];
        const int axis = box.axis;
        auto first = m_used.begin() + static_cast<std::ptrdiff_t>(box.begin);
        auto last = m_used.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [axis](int a, int b) { return Channel(a, axis) < Channel(b, axis); });
        std::uint64_t total = 0;
        for (auto it = first; it != last; ++it)
            total += m_count[*it];
        std::uint64_t below = 0;
        // The cut falls after the bin at which half the pixels are reached, but always before the
        // last bin, so neither half is empty. Pixel counts 5, 1, 1, 1 are cut after the first bin,
        // into 5 and 3.
        std::size_t middle = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i)
        {
            below += m_count[m_used[i]];
            middle = i + 1;
            if (2 * below >= total)
                break;
        }
        Box upper{middle, box.end};
        box.end = middle;
        MeasureRange(box);
        MeasureRange(upper);
        // May move the boxes in memory, so `box` must not be used after this line.
        m_boxes.push_back(upper);
    }
}

void PaletteQuantizer::Quantize(const ImageRef& source, const ImageRef& destination)
{
    Count(source);
    Split();
    auto* palette = reinterpret_cast<std::uint32_t*>(destination.data[1]);
    // Entries beyond the last box stay opaque black.
    std::fill(palette, palette + MAX_COLOURS, 0xFF000000u);
    for (std::size_t index = 0; index < m_boxes.size(); ++index)
    {
        std::uint64_t count = 0;
        std::uint64_t sum[3] = {0, 0, 0};
        for (std::size_t i = m_boxes[index].begin; i < m_boxes[index].end; ++i)
        {
            const int bin = m_used[i];
            count += m_count[bin];
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] += m_sum[bin * 3 + channel];
            m_indexOfBin[bin] = static_cast<std::uint8_t>(index);
        }
        // Happens for a picture without pixels, whose single box is empty; the mean would divide
        // by zero.
        if (count == 0)
            continue;
        const auto mean = [&](int channel) { return static_cast<std::uint32_t>((sum[channel] + count / 2) / count); };
        palette[index] = 0xFF000000u | mean(2) << 16 | mean(1) << 8 | mean(0);
    }
    for (int y = 0; y < source.height; ++y)
    {
        const std::uint8_t* pixel = source.data[0] + static_cast<std::ptrdiff_t>(y) * source.linesize[0];
        std::uint8_t* index = destination.data[0] + static_cast<std::ptrdiff_t>(y) * destination.linesize[0];
        // Bins absent from this picture may still hold indices of an earlier one, but they are not
        // looked up: each pixel's bin was counted above and lies in exactly one box.
        for (int x = 0; x < source.width; ++x, pixel += 4)
            index[x] = m_indexOfBin[Bin(pixel)];
    }
}
}
