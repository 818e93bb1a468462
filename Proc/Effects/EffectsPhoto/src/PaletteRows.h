#pragma once

// Rows of looked-up palette entries for the palette blend.

#include <cstdint>

namespace Korvel::Proc::Details
{
// Blends table[indices[p]] onto the 4-byte pixel at dst + 4p for every p below width, by the
// entry's fourth byte times `opacity`, leaving the pixel's fourth byte (the table has 256 entries):
// BlendRGB0_A_32 of the looked-up row, byte for byte. Processors with AVX2 gather the entries and
// blend them in the same step; others look the row up into `scratch` (4 x width bytes) first.
void BlendPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width,
                    unsigned int opacity, std::uint8_t* scratch);

// The AVX2 form; call only on processors that have AVX2.
void BlendPackedRowAVX2(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                        std::uint32_t width, unsigned int opacity);

// Copies the 4 bytes of table[indices[p]] to dst + 4p for every p below width.
void LookUpPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width);
}
