#pragma once

// The flood fill's own region search: the pixels connected to a seed whose colour bytes each lie
// within a range, found 64 pixels of a row at a time (RegionFillSearch.h).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korvel::Proc::Photo
{
// Packed 8-bit pixels of 1, 3 or 4 bytes and the bounds (inclusive) each byte of a pixel must
// lie within; bytes that take no part (alpha, pad) have the bounds 0 and 255.
struct FillPixels
{
    const std::uint8_t* data = nullptr;
    std::ptrdiff_t stride = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bytes = 1;
    std::uint8_t low[4] = {0, 0, 0, 0};
    std::uint8_t high[4] = {255, 255, 255, 255};
};

// What a search works in, kept for the next one: fresh memory costs more to touch than the
// search's work in it. One chunk of 64 pixels of each row: whether it was tested, its pixels
// within the bounds and its pixels set; and, for one row, seeds and the chunks grown.
struct FillScratch
{
    std::vector<std::uint8_t> tested;
    std::vector<std::uint64_t> inBounds;
    std::vector<std::uint64_t> set;
    std::vector<std::uint64_t> seeds;
    std::vector<std::uint8_t> grown;
};

// Sizes the scratch for a search of the pixels, with nothing tested. (Defined apart from the
// vector search, so that the containers' code is the portable one.)
void PrepareFillScratch(FillScratch& scratch, const FillPixels& pixels);

// Writes `mask` (rows of the pixels' width, `maskStride` apart): 255 where the pixel lies within
// the bounds and is 4-connected (or 8-connected) to the seed through such pixels, 0 elsewhere:
// the region cv::floodFill gives with FLOODFILL_FIXED_RANGE and bounds taken from the seed's
// value. The seed must lie inside and within the bounds. Processors with SSSE3 test sixteen
// pixels a step. Each thread keeps its scratch for the next fill (about two bits a pixel of the
// largest picture it filled).
void FillRegion(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                std::uint8_t* mask, std::ptrdiff_t maskStride);

// The same with the portable pixel test, and with the SSSE3 one (call it only on processors that
// have SSSE3).
void FillRegionPortable(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                        std::uint8_t* mask, std::ptrdiff_t maskStride, FillScratch& scratch);
void FillRegionSSSE3(const FillPixels& pixels, std::uint32_t seedX, std::uint32_t seedY, bool eightConnected,
                     std::uint8_t* mask, std::ptrdiff_t maskStride, FillScratch& scratch);
}
