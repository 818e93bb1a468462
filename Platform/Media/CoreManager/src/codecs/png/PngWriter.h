#pragma once

// PNG files of 8-bit pictures: the signature, IHDR, pHYs when a resolution is given, the IDAT
// chunks and IEND. Every row is Paeth-predicted (PngRows.h) and deflated by zlib with run-length
// matches only, at the fastest level unless another is asked for: the choice of fast PNG writers,
// which costs little in size on photographs and screen pictures alike. A large picture can be
// deflated in horizontal bands on threads of their own: each band is a run of deflate blocks that
// ends on a byte boundary (a sync flush), so the bands joined make one zlib stream whose checksum
// is the bands' checksums combined, as parallel gzip writers do. The rows are filtered the same
// way whatever the bands, so every band count gives the same picture.

#include "PngRows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Korvel::Core::Details
{
struct PngPicture
{
    const std::uint8_t* firstRow = nullptr;
    std::ptrdiff_t stride = 0; // bytes from one row to the next (negative for bottom-up memory)
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PngColour colour = PngColour::Rgba;
    PngSourceOrder order = PngSourceOrder::Same; // how the rows hold the colour's samples
};

struct PngSettings
{
    int level = 1;                               // zlib level, 0 (stored) to 9
    std::optional<std::uint32_t> pixelsPerMetre; // the pHYs chunk, the same both ways
    unsigned bands = 1;                          // threads the rows are deflated on, the caller's among them
};

// The bytes of a PNG file, as consecutive pieces (the bands' chunks are not copied together).
class PngFile
{
public:
    std::size_t GetSize() const;
    void CopyTo(std::uint8_t* destination) const;
    std::vector<std::uint8_t> ToBytes() const;

private:
    friend PngFile EncodePng(const PngPicture& picture, const PngSettings& settings);
    std::vector<std::vector<std::uint8_t>> m_pieces;
};

// The PNG file of the picture. A picture without pixels, or with a side above 2^31 - 1, throws
// std::invalid_argument; a zlib failure throws std::runtime_error.
PngFile EncodePng(const PngPicture& picture, const PngSettings& settings);

// The bands a picture of `bytes` bytes is deflated in: one for every 4 MiB, at most `processors`
// and at most 8, at least 1.
unsigned PngBands(std::size_t bytes, unsigned processors);

// Pixels per metre of a resolution in dots per inch, as PNG writers count them (300 gives 11811).
std::uint32_t PngPixelsPerMetre(std::uint32_t dotsPerInch);
}
