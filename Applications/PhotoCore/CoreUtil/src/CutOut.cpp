/*
 * Copies a picture into a new BGRA frame and makes the pixels selected by a mask fully
 * transparent. CutterOf picks a row routine for the source format, and CutOut runs it over bands
 * of rows that write to separate parts of the result. An unlisted format gives null, which the
 * caller must handle by another route.
 */
#include <Korvel/PhotoCore/CutOut.h>

#include <Korvel/Proc/DataVideoFF.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
// B, G and R are byte offsets within a source pixel and SIZE is its length, so RGB24 reads blue
// from offset 2. With ALPHA false the fourth byte is never read and 255 is used.
template <int B, int G, int R, int SIZE, bool ALPHA>
void CutRow(const std::uint8_t* in, const std::uint8_t* selected, std::uint8_t* out, std::uint32_t width)
{
    for (std::uint32_t x = 0; x < width; ++x, in += SIZE, out += 4)
    {
        const std::uint8_t alpha = ALPHA ? in[3] : 255;
        out[0] = in[B];
        out[1] = in[G];
        out[2] = in[R];
        out[3] = selected && selected[x] ? 0 : alpha;
    }
}

using RowCutter = void (*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::uint32_t);

RowCutter CutterOf(PixFmt format)
{
    switch (format)
    {
    case PIX_FMT_RGB24:
        return &CutRow<2, 1, 0, 3, false>;
    case PIX_FMT_BGR24:
        return &CutRow<0, 1, 2, 3, false>;
    case PIX_FMT_BGR0:
        return &CutRow<0, 1, 2, 4, false>;
    case PIX_FMT_BGRA:
        return &CutRow<0, 1, 2, 4, true>;
    default:
        return nullptr;
    }
}
}

boost::intrusive_ptr<Proc::IDataVideo> CutOut(const Proc::IDataVideo& picture, const Proc::IDataVideo* mask)
{
    const RowCutter cutter = CutterOf(picture.GetPixelFormat());
    if (!cutter)
        return nullptr;
    const Conf::FrameInfo info = picture.GetFrameInfo();
    boost::intrusive_ptr<Proc::IDataVideo> result = Proc::DataVideoFF::Create(PIX_FMT_BGRA, info);
    const auto in = picture.GetPlane(0);
    auto out = result->GetPlane(0);
    // Without a mask both limits are 0, so each row gets a null selection and keeps its alpha.
    const std::uint32_t maskWidth = mask ? std::min(mask->GetFrameInfo().width, info.width) : 0;
    const std::uint32_t maskHeight = mask ? std::min(mask->GetFrameInfo().height, info.height) : 0;
    const auto selection = mask ? mask->GetPlane(0) : Proc::Details::PlaneTemplate<true>();
    const std::uint32_t width = info.width;

    const auto cutRows = [&](std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint8_t> unselected;
        for (std::uint32_t y = first; y < last; ++y)
        {
            const std::uint8_t* selected = y < maskHeight ? selection.GetRow(y) : nullptr;
            if (selected && maskWidth < width)
            {
                // A mask narrower than the picture selects nothing beyond its edge.
                unselected.assign(width, 0);
                std::memcpy(unselected.data(), selected, maskWidth);
                selected = unselected.data();
            }
            cutter(in.GetRow(y), selected, out.GetRow(y), width);
        }
    };
    // Large pictures are cut in bands on a few threads: the pass is bound by memory, which one
    // core does not fill.
    const std::uint32_t height = info.height;
    const std::uint64_t pixels = std::uint64_t(width) * height;
    // hardware_concurrency may return 0, hence the lower bound of 1.
    const unsigned threads = pixels < (1u << 20) ? 1u : std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    if (threads == 1)
    {
        cutRows(0, height);
        return result;
    }
    std::vector<std::thread> workers;
    // Rounded up so no row is left over: 10 rows on 4 threads give bands of 3, 3, 3 and 1.
    const std::uint32_t band = (height + threads - 1) / threads;
    for (unsigned t = 1; t < threads; ++t)
    {
        const std::uint32_t first = std::min(height, band * t);
        const std::uint32_t last = std::min(height, first + band);
        // The lambda refers to locals of this function, so the workers must be joined before it
        // returns.
        workers.emplace_back(cutRows, first, last);
    }
    cutRows(0, std::min(height, band));
    for (std::thread& worker : workers)
        worker.join();
    return result;
}
}
