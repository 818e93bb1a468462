// bench_undo_storage [folder]: see CMakeLists.txt.

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/MaskUndo.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using FramePtr = Korvel::PhotoCore::MaskUndo::FramePtr;
using Korvel::Proc::CropInfo;

constexpr std::uint32_t WIDTH = 3840;
constexpr std::uint32_t HEIGHT = 2160;
constexpr std::uint32_t STROKE = 64;
constexpr int STROKES = 500;
// One byte per pixel in GRAY8: 3840 * 2160 = 8294400. The width is widened first, so the product
// is computed in 64 bits.
constexpr std::uint64_t MASK_BYTES = std::uint64_t{WIDTH} * HEIGHT;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sorts its own copy. Of 500 values it returns index 250, the upper middle one; the list must not
// be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The bounds are in the order left, right, top, bottom, with right and bottom one past the last
// pixel, as the calls in main build them.
Korvel::PhotoCore::MaskInfo Description(const CropInfo& bounds)
{
    using Korvel::PhotoCore::Blender::IBlender;
    return Korvel::PhotoCore::MaskInfo(
        bounds, Korvel::PhotoCore::MaskInfo::MaskInfoEx(
                    IBlender::Initializer(IBlender::Initializer::MASK_TYPE_PALETTE, Korvel::Proc::Color::Black(0))));
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_WARNING;
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "bench_undo_storage";
    int counter = 0;
    // The generator refers to counter, which must outlive the store. The store in turn must
    // outlive the history that holds its address; the order of declaration sees to both.
    Korvel::PhotoCore::FrameStorage store(Korvel::ioPath(folder), [&counter] { return "mask-" + std::to_string(counter++); });

    FramePtr first = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, {WIDTH, HEIGHT, 1, 1});
    first->Fill(Korvel::Proc::Color::Black(0));
    Korvel::PhotoCore::MaskUndo history(&store, WIDTH, HEIGHT, first, Description(CropInfo{0, WIDTH, 0, HEIGHT}));
    // Gives up this function's reference, so that it does not keep the first mask in memory
    // through the run.
    first.reset();

    std::mt19937 random(500);
    std::vector<double> copies;
    for (int stroke = 0; stroke < STROKES; ++stroke)
    {
        // The upper limit is 3840 - 64 = 3776, so a stroke ending at x + STROKE still fits in the
        // mask. The generator's fixed seed makes runs repeatable.
        const std::uint32_t x = std::uniform_int_distribution<std::uint32_t>(0, WIDTH - STROKE)(random);
        const std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(0, HEIGHT - STROKE)(random);
        const FramePtr current = history.GetMask();
        const auto copyStart = Clock::now();
        // The copy must be deep: the stroke is painted into next, and the current mask has to stay
        // as it was for the undo. If there is no current mask, a new frame is made instead;
        // filling it black happens after the time is taken.
        FramePtr next = current ? current->Copy(Korvel::Proc::IDataVideo::COPY_DEEP)
                                : Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, {WIDTH, HEIGHT, 1, 1});
        copies.push_back(Seconds(copyStart));
        if (!current)
            next->Fill(Korvel::Proc::Color::Black(0));
        const auto plane = next->GetPlane(0);
        // The value runs 90, 91, 92, 90 and so on, so a stroke that lands on the previous one
        // still changes pixels. Each row's address is asked for separately, as rows may be padded.
        for (std::uint32_t row = y; row < y + STROKE; ++row)
            std::fill_n(plane.GetRow(row) + x, STROKE, static_cast<std::uint8_t>(90 + stroke % 3));
        history.PushMask(Description(CropInfo{x, x + STROKE, y, y + STROKE}), next);
    }
    // Read while all the strokes are still in the history, before the undos start. A share of 0.01
    // would be 82944 bytes per stroke, against the 4096 pixels a stroke paints.
    const std::uint64_t held = store.GetSize();
    const double share = static_cast<double>(held) / static_cast<double>(MASK_BYTES * STROKES);

    std::vector<double> undos;
    // Undoes until nothing is left, timing each step, so the median covers strokes from the whole
    // history.
    while (history.IsUndoEnabledImpl())
    {
        const auto start = Clock::now();
        history.UndoImpl();
        undos.push_back(Seconds(start));
    }
    const double ratio = Median(undos) / Median(copies);
    std::printf("mask history bytes: %llu for %d strokes = %.3f %% of one full mask per stroke (target <= 1 %%)\n",
                static_cast<unsigned long long>(held), STROKES, share * 100.0);
    std::printf("one undo: %.3f ms, one full mask copy: %.3f ms, ratio %.2f (target <= 10)\n", Median(undos) * 1e3,
                Median(copies) * 1e3, ratio);
    // Both targets decide the exit status, unrounded, whatever the printed figures show.
    return share <= 0.01 && ratio <= 10.0 ? 0 : 1;
}
