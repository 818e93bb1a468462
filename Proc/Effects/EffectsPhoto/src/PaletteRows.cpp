/*
 * Looks palette entries up by index and blends them onto a pixel row, choosing between vector and
 * portable code by processor flags read once at load time. 4-byte pixels go wholly one way or the
 * other; 3-byte pixels may split a row, with the vector code taking the whole steps and the
 * portable code the rest. The portable forms first write the looked-up entries to the caller's
 * scratch rows, then blend those as an image one row high.
 */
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
    // Called during static initialisation, when the processor data may not be filled in yet, so it
    // is initialised before the query.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool HasSSSE3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

// Until these are initialised they read false, which just selects the portable code.
const bool g_hasAVX2 = HasAVX2();
const bool g_hasSSSE3 = HasSSSE3();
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

void BlendTripletRowPortable(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                             std::uint32_t const* alphas, std::uint32_t width, unsigned int opacity,
                             std::uint8_t* colourScratch, std::uint8_t* alphaScratch)
{
    // Whole 4-byte entries at 3-byte steps: each overwrites the fourth byte of the one before;
    // the rows hold one pixel more for the last.
    for (std::uint32_t p = 0; p < width; ++p)
    {
        // For width 2 the copies cover bytes 0 to 3 and 3 to 6, seven in all, hence the 3 * width
        // + 1 bytes of scratch.
        std::memcpy(colourScratch + 3 * p, &table[indices[p]], 4);
        std::memcpy(alphaScratch + 3 * p, &alphas[indices[p]], 4);
    }
    // Blends bytes, not pixels: 3 * width columns, each with its own alpha byte.
    BlendPlaneAlpha(dst, 0, colourScratch, 0, alphaScratch, 0, 3 * width, 1, opacity);
}

void BlendTripletRow(std::uint8_t* dst, std::uint8_t const* indices, std::uint32_t const* table,
                     std::uint32_t const* alphas, std::uint32_t width, unsigned int opacity,
                     std::uint8_t* colourScratch, std::uint8_t* alphaScratch)
{
    // For width 37 the vector code does 32 pixels and the portable code the last 5, from dst + 96
    // and indices + 32. Without SSSE3 done is 0 and the portable code takes the whole row.
    const std::uint32_t done = g_hasSSSE3 ? BlendTripletStepsSSSE3(dst, indices, table, width, opacity) : 0;
    if (done < width)
        BlendTripletRowPortable(dst + 3 * done, indices + done, table, alphas, width - done, opacity, colourScratch,
                                alphaScratch);
}
}
