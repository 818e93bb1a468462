// bench_photo_core_frames [rounds]: see CMakeLists.txt.

#include "../Common/PhotoBench.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <glog/logging.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// SELECTION has to stay below both dimensions: the offsets derived from it in WriteSelection are
// unsigned, and a negative difference would wrap.
constexpr std::uint32_t WIDTH = 6000;
constexpr std::uint32_t HEIGHT = 4000;
constexpr std::uint32_t SELECTION = 2000;

using PhotoBench::Report;

// A photo-like RGB24 picture: gradients with fine detail.
FramePtr Photo()
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_RGB24, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < WIDTH; ++x)
        {
            // Multiplying before dividing keeps the ramp in integers: x = 5999 gives 5999 * 255 /
            // 6000 = 254, so the value fits a byte.
            row[3 * x] = std::uint8_t(x * 255 / WIDTH);
            row[3 * x + 1] = std::uint8_t(y * 255 / HEIGHT);
            row[3 * x + 2] = std::uint8_t((x ^ y) & 0xFF);
        }
    }
    return frame;
}

// A PGM selection of a SELECTION x SELECTION square in the middle, value 91 (a palette colour).
std::string WriteSelection(const std::filesystem::path& folder)
{
    const std::string path = (folder / "selection.pgm").string();
    std::ofstream file(path, std::ios::binary);
    file << "P5\n" << WIDTH << " " << HEIGHT << "\n255\n";
    std::vector<char> row(WIDTH);
    // The square starts at column 2000 and row 1000, so it covers columns 2000 to 3999 and rows
    // 1000 to 2999. The pixel that main samples, column 3000 of row 2000, lies inside it.
    const std::uint32_t left = (WIDTH - SELECTION) / 2, top = (HEIGHT - SELECTION) / 2;
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
    {
        const bool inside = y >= top && y < top + SELECTION;
        // One buffer serves every row, so it is zeroed first; otherwise the rows below the square
        // would repeat its 91s.
        std::fill(row.begin(), row.end(), 0);
        if (inside)
            std::fill(row.begin() + left, row.begin() + left + SELECTION, char(91));
        file.write(row.data(), std::streamsize(row.size()));
    }
    // Leaving the function destroys the stream, which flushes and closes the file before the
    // caller hands the path to LoadMask.
    return path;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_WARNING;
    // atoi yields 0 for text that is no number, and max lifts that and negative counts to one
    // round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();

    // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a string
    // literal.
    char pattern[] = "/tmp/bench-photo-core-frames-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);

    PhotoCore::IPhotoCore::Initializer init;
    init.frame = Photo();
    // Appending an empty path component leaves a trailing slash on the folder name.
    init.temporaryDir = (folder / "").string();
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    const PhotoCore::IPhotoCore::Ptr engine = PhotoCore::IPhotoCore::Create(init);
    engine->SetOutputColorSpace(
        Proc::SettingsColorspaceConverter({PIX_FMT_RGB24, PIX_FMT_BGRA, PIX_FMT_BGR0}, true));
    engine->SetCurrentTool(PhotoCore::IToolsId::OBJECT_ERASE);
    engine->LoadMask(WriteSelection(folder));
    if (!engine->GetMask())
    {
        std::fprintf(stderr, "the selection was not loaded\n");
        return 1;
    }

    const FramePtr picture = engine->GetVideoPure();
    FramePtr shown;
    FramePtr copy;
    // The first lambda drops both frames, so neither measured assignment has an older frame to
    // release.
    const auto [overlaid, copied] = BenchTiming::TimeInTurn(
        rounds, [&] { shown.reset(); copy.reset(); }, [&] { shown = engine->GetVideo(); },
        [&] { copy = picture->Copy(Proc::IDataVideo::COPY_DEEP); });
    // The overlay is really there: the middle of the selection differs from the plain picture.
    shown = engine->GetVideo();
    const auto middle = [](const FramePtr& frame) {
        // In RGB24 this is the red byte of the middle pixel, at offset 9000 of the row; the plain
        // picture holds 3000 * 255 / 6000 = 127 there.
        return static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(HEIGHT / 2)[3 * (WIDTH / 2)];
    };
    // The order matters: the null and width tests come before the pixel is read. A mismatch is
    // printed, and the timings are still reported.
    if (!shown || shown->GetFrameInfo().width != WIDTH || middle(shown) == middle(picture))
        std::printf("GetVideo did not show the selection\n");
    Report("GetVideo with a 2000x2000 overlay / deep copy", overlaid, copied, 2.5);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
