#pragma once

// The rows of a PNG picture: samples in the file's order and the Paeth prediction of each row.

#include <cstddef>
#include <cstdint>

namespace Korvel::Core::Details
{
// The colour types written: 8 bits a sample, the value is the IHDR colour type.
enum class PngColour : std::uint8_t
{
    Grey = 0,
    Rgb = 2,
    Rgba = 6,
};

int PngBytesPerPixel(PngColour colour);

// How the pixels of a source row are laid out, against the file's R, G, B (, A) order. `Same`
// rows are written as they are (RGB24, RGBA and GRAY8 pictures); X is a padding byte left out.
enum class PngSourceOrder
{
    Same,
    Argb,
    Bgra,
    Abgr,
    Bgr,
    Xrgb,
    Rgbx,
    Bgrx,
    Xbgr,
};

// Bytes a source pixel of the order takes (0 for Same: the colour's own).
int PngSourceBytesPerPixel(PngSourceOrder order);

// `width` pixels of `source` in the file's sample order, into `row`.
void ToPngOrder(PngSourceOrder order, const std::uint8_t* source, std::uint8_t* row, std::size_t width);

// Paeth prediction (filter type 4) of a row of `bytes` bytes with `bytesPerPixel` bytes a pixel:
// every byte less the neighbour on the left, the one above or the one above left that is nearest
// to left + above - above left. `prior` is the row above, null for the first row of the picture.
// Filtered rows of photographs and screen pictures compress well whichever way their edges run.
void FilterPaeth(const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* filtered, std::size_t bytes,
                 int bytesPerPixel);
}
