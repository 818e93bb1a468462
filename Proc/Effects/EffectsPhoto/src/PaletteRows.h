#pragma once

// Rows of looked-up palette entries for the palette blend.

#include <cstdint>

namespace Korvel::Proc::Details
{
// Blends table[indices[p]] onto the 4-byte pixel at dst + 4p for every p below width, by the
// entry's fourth byte times `opacity`, leaving the pixel's fourth byte (the table has 256 entries):
// BlendRGB0_A_32 of the looked-up row, byte for byte. Processors with AVX2 gather the entries and
// blend them in the same step, and take eight pixels of one index at once; others look the row up
// into `scratch` (4 x width bytes) first.
void BlendPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width,
                    unsigned int opacity, std::uint8_t* scratch);

// The AVX2 form; call only on processors that have AVX2.
void BlendPackedRowAVX2(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                        std::uint32_t width, unsigned int opacity);

// Copies the 4 bytes of table[indices[p]] to dst + 4p for every p below width.
void LookUpPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width);

// Blends the first three bytes of table[indices[p]] onto the 3-byte pixel at dst + 3p for every p
// below width, each byte by alphas[indices[p]] (the entry's fourth byte repeated in its first
// three bytes) times `opacity`: BlendPlaneAlpha of the looked-up colour and alpha rows, byte for
// byte. Processors with SSSE3 look up and blend sixteen pixels a step; others, and the last
// width mod 16 pixels, look the rows up into the scratch rows (3 x width + 1 bytes each) first.
void BlendTripletRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                     std::uint32_t const* alphas, std::uint32_t width, unsigned int opacity,
                     std::uint8_t* colourScratch, std::uint8_t* alphaScratch);

// The portable form: both rows looked up, then blended.
void BlendTripletRowPortable(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                             std::uint32_t const* alphas, std::uint32_t width, unsigned int opacity,
                             std::uint8_t* colourScratch, std::uint8_t* alphaScratch);

// The SSSE3 form of the whole steps, which takes each pixel's alpha from the entry's fourth byte;
// returns how many pixels it blended (width rounded down to sixteen). Call only on processors
// that have SSSE3.
std::uint32_t BlendTripletStepsSSSE3(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                                     std::uint32_t width, unsigned int opacity);
}
