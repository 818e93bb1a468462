#include "PaletteRows.h"

#include <cstring>

namespace Korvel::Proc::Details
{
namespace
{
void LookUpPackedRowPortable(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                             std::uint32_t width)
{
    for (std::uint32_t p = 0; p < width; ++p)
        std::memcpy(dst + 4 * p, &table[indices[p]], 4);
}

bool HasAVX2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

using LookUp = void (*)(std::uint8_t*, std::uint8_t const*, std::uint32_t const*, std::uint32_t);
const LookUp g_lookUp = HasAVX2() ? LookUpPackedRowAVX2 : LookUpPackedRowPortable;
}

void LookUpPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width)
{
    g_lookUp(dst, indices, table, width);
}
}
