// Built with -O3 (see the library's CMakeLists.txt): the loops below are written so that the
// compiler vectorises them.

#include "PngRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Korvel::Core::Details
{
namespace
{
std::uint32_t Load32(const std::uint8_t* bytes)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void Store32(std::uint8_t* bytes, std::uint32_t value)
{
    std::memcpy(bytes, &value, sizeof value);
}

// Four-byte pixels to R, G, B, A through a byte permutation of the little-endian word
// (the byte at address n is bits 8n .. 8n + 7).
template <class Permute>
void Reorder32(const std::uint8_t* __restrict source, std::uint8_t* __restrict row, std::size_t width, Permute permute)
{
    for (std::size_t x = 0; x < width; ++x)
        Store32(row + 4 * x, permute(Load32(source + 4 * x)));
}

// Three samples of each source pixel, the first at `r`, then `g` and `b`.
void Pick3(const std::uint8_t* __restrict source, std::uint8_t* __restrict row, std::size_t width, int step, int r,
           int g, int b)
{
    for (std::size_t x = 0; x < width; ++x)
    {
        const std::uint8_t* pixel = source + step * x;
        row[3 * x] = pixel[r];
        row[3 * x + 1] = pixel[g];
        row[3 * x + 2] = pixel[b];
    }
}

void PaethFrom(const std::uint8_t* __restrict row, const std::uint8_t* __restrict prior,
               std::uint8_t* __restrict filtered, std::size_t from, std::size_t bytes, int step)
{
    for (std::size_t i = from; i < bytes; ++i)
    {
        const int a = row[i - step];
        const int b = prior[i];
        const int c = prior[i - step];
        const int pa = std::abs(b - c);
        const int pb = std::abs(a - c);
        const int pc = std::abs(a + b - 2 * c);
        const int predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
        filtered[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}
}

int PngBytesPerPixel(PngColour colour)
{
    switch (colour)
    {
    case PngColour::Grey:
        return 1;
    case PngColour::Rgb:
        return 3;
    case PngColour::Rgba:
        return 4;
    }
    return 0;
}

int PngSourceBytesPerPixel(PngSourceOrder order)
{
    switch (order)
    {
    case PngSourceOrder::Same:
        return 0;
    case PngSourceOrder::Bgr:
        return 3;
    default:
        return 4;
    }
}

void ToPngOrder(PngSourceOrder order, const std::uint8_t* source, std::uint8_t* row, std::size_t width)
{
    switch (order)
    {
    case PngSourceOrder::Same:
        break;
    case PngSourceOrder::Argb: // A R G B -> R G B A
        Reorder32(source, row, width, [](std::uint32_t v) { return v >> 8 | v << 24; });
        break;
    case PngSourceOrder::Bgra: // B G R A -> R G B A
        Reorder32(source, row, width,
                  [](std::uint32_t v) { return (v & 0xff00ff00u) | (v >> 16 & 0xffu) | (v & 0xffu) << 16; });
        break;
    case PngSourceOrder::Abgr: // A B G R -> R G B A
        Reorder32(source, row, width, [](std::uint32_t v) {
            return v >> 24 | (v >> 8 & 0xff00u) | (v << 8 & 0xff0000u) | v << 24;
        });
        break;
    case PngSourceOrder::Bgr:
        Pick3(source, row, width, 3, 2, 1, 0);
        break;
    case PngSourceOrder::Xrgb:
        Pick3(source, row, width, 4, 1, 2, 3);
        break;
    case PngSourceOrder::Rgbx:
        Pick3(source, row, width, 4, 0, 1, 2);
        break;
    case PngSourceOrder::Bgrx:
        Pick3(source, row, width, 4, 2, 1, 0);
        break;
    case PngSourceOrder::Xbgr:
        Pick3(source, row, width, 4, 3, 2, 1);
        break;
    }
}

void FilterPaeth(const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* filtered, std::size_t bytes,
                 int bytesPerPixel)
{
    const std::size_t first = std::min<std::size_t>(static_cast<std::size_t>(bytesPerPixel), bytes);
    if (!prior)
    {
        // Nothing above: the prediction is the left neighbour.
        std::memcpy(filtered, row, first);
        for (std::size_t i = first; i < bytes; ++i)
            filtered[i] = static_cast<std::uint8_t>(row[i] - row[i - bytesPerPixel]);
        return;
    }
    // The first pixel has only the one above.
    for (std::size_t i = 0; i < first; ++i)
        filtered[i] = static_cast<std::uint8_t>(row[i] - prior[i]);
    PaethFrom(row, prior, filtered, first, bytes, bytesPerPixel);
}
}
