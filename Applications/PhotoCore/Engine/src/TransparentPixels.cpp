#include "TransparentPixels.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace Korvel::PhotoCore
{
namespace
{
// Pictures of more than this many pixels are read in bands of about this size, each taken by
// whichever thread is free, so that a thread the system holds back delays the answer by one small
// band only.
constexpr std::uint64_t kPixelsPerBand = 250000;
// Beyond this many threads memory, not the processor, bounds the reading.
constexpr std::uint64_t kMaxThreads = 4;

// The alpha byte's place in a four-byte pixel, or -1.
int AlphaOffset(PixFmt format)
{
    switch (format)
    {
    case PIX_FMT_ARGB:
    case PIX_FMT_ABGR:
        return 0;
    case PIX_FMT_RGBA:
    case PIX_FMT_BGRA:
        return 3;
    default:
        return -1;
    }
}

// Whether one of the row's `width` pixels has a 0 at `offset`: sixteen bytes at a time, the
// zero bytes of the alpha lanes gathered over the row and looked at once.
bool RowHasZeroAlpha(const std::uint8_t* row, std::uint32_t width, int offset)
{
    const int lanes = 0x1111 << offset;
    const __m128i zero = _mm_setzero_si128();
    int found = 0;
    std::uint32_t x = 0;
    for (; x + 4 <= width; x += 4)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        found |= _mm_movemask_epi8(_mm_cmpeq_epi8(pixels, zero));
    }
    if (found & lanes)
        return true;
    for (; x < width; ++x)
        if (row[4 * x + offset] == 0)
            return true;
    return false;
}
}

std::optional<bool> HasTransparentPixel(const Proc::IDataVideo& frame)
{
    const int offset = AlphaOffset(frame.GetPixelFormat());
    if (offset < 0)
        return std::nullopt;
    const auto plane = frame.GetPlane(0);
    const std::uint32_t width = frame.GetFrameInfo().width;
    const std::uint64_t rows = plane.GetRowCount();
    const std::uint64_t bands =
        std::clamp<std::uint64_t>(width * rows / kPixelsPerBand, 1, std::max<std::uint64_t>(rows, 1));
    std::atomic<std::uint64_t> nextBand{0};
    std::atomic<bool> found{false};
    const auto read = [&] {
        for (std::uint64_t band; !found && (band = nextBand++) < bands;)
            for (std::uint64_t y = rows * band / bands; y < rows * (band + 1) / bands && !found; ++y)
                if (RowHasZeroAlpha(plane.GetRow(static_cast<std::uint32_t>(y)), width, offset))
                    found = true;
    };
    const std::uint64_t threads =
        std::min<std::uint64_t>({kMaxThreads, bands, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> helpers;
    try
    {
        while (helpers.size() + 1 < threads)
            helpers.emplace_back(read);
    }
    catch (const std::exception&)
    {
        // Fewer helpers: the bands left are read by those that started and by this thread.
    }
    read();
    for (std::thread& helper : helpers)
        helper.join();
    return found.load();
}
}
