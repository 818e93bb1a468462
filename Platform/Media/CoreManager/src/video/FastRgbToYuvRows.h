#pragma once

// The fast conversion's own kernel: one pair of 4-byte blue-green-red(-alpha) rows to their two
// luma rows and the pair's chroma rows in a single AVX2 pass over the source, with the numbers
// of libyuv's ARGBToI420 (BT.601 limited range; luma (66 R + 129 G + 25 B + 4224) >> 8; chroma from
// each 2x2 block averaged with rounding, the rows first, then floor((112 B - 74 G - 38 R) / 256) +
// 128 and floor((112 R - 94 G - 18 B) / 256) + 128). libyuv reads every source row twice and runs
// three passes with a call and a dispatch each per row pair.

#include <cstddef>
#include <cstdint>

namespace Korvel::Core::Details
{
// True when this processor runs ConvertRowPairToYuv (it has AVX2).
bool CanConvertRowPairsToYuv();

// Converts `width` pixels of the rows `top` and `bottom` (the same row for a picture's odd last
// row) into the luma rows `topLuma` and `bottomLuma` (the same row then too) and the chroma rows
// `u` and `v` ((width + 1) / 2 bytes; an odd last pixel stands for its own pair). While it reads,
// it asks the memory for the bytes `ahead` beyond each row it reads (0 for none further).
void ConvertRowPairToYuv(const std::uint8_t* top, const std::uint8_t* bottom, std::ptrdiff_t ahead,
                         std::uint8_t* topLuma, std::uint8_t* bottomLuma, std::uint8_t* u, std::uint8_t* v, int width);
}
