#pragma once

// Rows of looked-up palette entries for the palette blend.

#include <cstdint>

namespace Korvel::Proc::Details
{
// Copies the 4 bytes of table[indices[p]] to dst + 4p for every p below width (the table has 256
// entries). Uses AVX2 gathers where the processor has them.
void LookUpPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width);

// The AVX2 form; call only on processors that have AVX2.
void LookUpPackedRowAVX2(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                         std::uint32_t width);
}
