#include "PaletteRows.h"

#include <Blend/Blend.h>

#include <cstring>

namespace Korvel::Proc::Details
{
namespace
{
void BlendPackedRowPortable(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                            std::uint32_t width, unsigned int opacity, std::uint8_t* scratch)
{
    LookUpPackedRow(scratch, indices, table, width);
    BlendRGB0_A_32(dst, 0, scratch, 0, width, 1, opacity);
}

bool HasAVX2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool g_hasAVX2 = HasAVX2();
}

void LookUpPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width)
{
    for (std::uint32_t p = 0; p < width; ++p)
        std::memcpy(dst + 4 * p, &table[indices[p]], 4);
}

void BlendPackedRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table, std::uint32_t width,
                    unsigned int opacity, std::uint8_t* scratch)
{
    if (g_hasAVX2)
        BlendPackedRowAVX2(dst, indices, table, width, opacity);
    else
        BlendPackedRowPortable(dst, indices, table, width, opacity, scratch);
}
}
