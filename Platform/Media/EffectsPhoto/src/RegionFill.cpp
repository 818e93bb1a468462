#include "RegionFillSearch.h"

namespace Korvel::Proc::Photo
{
namespace
{
template <int bytes>
class PortableTest
{
public:
    explicit PortableTest(const FillPixels& pixels) : m_pixels(pixels) {}

    bool In(const std::uint8_t* row, std::uint32_t x) const { return PixelIn<bytes>(m_pixels, row, x); }

    std::uint32_t Sixteen(const std::uint8_t* row, std::uint32_t x) const
    {
        std::uint32_t in = 0;
        for (std::uint32_t k = 0; k < 16; ++k)
            in |= std::uint32_t(PixelIn<bytes>(m_pixels, row, x + k)) << k;
        return in;
    }

private:
    const FillPixels& m_pixels;
};

bool HasSSSE3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

const bool g_hasSSSE3 = HasSSSE3();
}

void PrepareFillScratch(FillScratch& scratch, const FillPixels& pixels)
{
    const std::size_t perRow = (std::size_t(pixels.width) + 63) / 64;
    const std::size_t chunks = perRow * pixels.height;
    scratch.tested.assign(chunks, 0);
    if (scratch.inBounds.size() < chunks)
    {
        scratch.inBounds.resize(chunks);
        scratch.set.resize(chunks);
    }
    scratch.seeds.resize(perRow);
    scratch.grown.assign(perRow, 0);
}

void FillRegionPortable(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                        std::uint8_t* mask, std::ptrdiff_t maskStride, FillScratch& scratch)
{
    PrepareFillScratch(scratch, pixels);
    SearchRegion<PortableTest>(pixels, seedX, seedY, eightConnected, mask, maskStride, scratch);
}

void FillRegion(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                std::uint8_t* mask, std::ptrdiff_t maskStride)
{
    thread_local FillScratch scratch;
    if (g_hasSSSE3)
        FillRegionSSSE3(pixels, seedX, seedY, eightConnected, mask, maskStride, scratch);
    else
        FillRegionPortable(pixels, seedX, seedY, eightConnected, mask, maskStride, scratch);
}
}
