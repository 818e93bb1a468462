#pragma once

// Reduces BGRA pictures to 256 colours for palette formats (GIF).

#include "ImageScaler.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Korvel::Core::Details
{
// Builds a palette of up to 256 colours for each picture by median cut over a histogram of the
// picture's colours (5 bits per channel) and writes the picture as PAL8 (indices in plane 0, the
// palette as 0xAARRGGBB words in plane 1). The picture keeps its own palette, so a still scene
// keeps its colours exactly as far as 5 bits per channel go.
class PaletteQuantizer
{
public:
    // `source`: BGRA; `destination`: PAL8 of the same size.
    void Quantize(const ImageRef& source, const ImageRef& destination);

private:
    static constexpr int BINS = 32 * 32 * 32;

    struct Box
    {
        std::size_t begin; // range of m_used
        std::size_t end;
        int axis = 0;   // channel of the widest range
        int range = -1; // that range in 5-bit steps
    };

    void Count(const ImageRef& source);
    void Split();
    void MeasureRange(Box& box) const;

    std::vector<std::uint32_t> m_count = std::vector<std::uint32_t>(BINS);
    std::vector<std::uint64_t> m_sum = std::vector<std::uint64_t>(BINS * 3); // b, g, r sums per bin
    std::vector<std::uint16_t> m_used;                                       // bins that occur
    std::vector<Box> m_boxes;
    std::vector<std::uint8_t> m_indexOfBin = std::vector<std::uint8_t>(BINS);
};
}
