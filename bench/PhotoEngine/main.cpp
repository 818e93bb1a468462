// bench_photo_engine [rounds]: see CMakeLists.txt.

#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/IOHelper.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

constexpr std::uint32_t WIDTH = 6000;
constexpr std::uint32_t HEIGHT = 4000;

using BenchTiming::TimeInTurn;

FramePtr Picture(PixFmt format)
{
    FramePtr frame = Proc::DataVideoFF::Create(format, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
            plane.GetRow(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
    return frame;
}

cv::Mat View(const FramePtr& frame, int type)
{
    const auto plane = frame->GetPlane(0);
    return cv::Mat(int(HEIGHT), int(WIDTH), type, plane.GetRow(0), std::size_t(plane.GetStride()));
}

// What an effect that knows no alpha leaves: every pixel opaque.
void MangleAlpha(const FramePtr& frame)
{
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 3; x < plane.GetRowWidth(); x += 4)
            row[x] = 255;
    }
}

void Report(const char* name, double value, double baseline, double target)
{
    const double ratio = value / baseline;
    std::printf("%-40s %9.2f ms  baseline %9.2f ms  ratio %6.3f  target <= %.2f  %s\n", name, value * 1000,
                baseline * 1000, ratio, target, ratio <= target ? "ok" : "MISSED");
}
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();
    Core::PerformanceTimer timer;
    const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> undo;

    // The alpha plane around an effect: set aside from the photo, put back into what the effect
    // returned. The effect itself is not timed on either side.
    const FramePtr photo = Picture(PIX_FMT_BGRA);
    FramePtr result;
    const auto effectRun = [&] {
        result = photo->Copy(Proc::IDataVideo::COPY_DEEP);
        MangleAlpha(result);
    };
    const auto [helper, opencv] = TimeInTurn(
        rounds, effectRun,
        [&] {
            PhotoCore::Helpers::AlphaHelper alpha(timer, undo);
            alpha.SaveAlpha(photo);
            alpha.RestoreAlpha(result);
        },
        [&] {
            cv::Mat alpha;
            cv::extractChannel(View(photo, CV_8UC4), alpha, 3);
            cv::Mat target = View(result, CV_8UC4);
            cv::insertChannel(alpha, target, 3);
        });
    Report("alpha aside and back / OpenCV channels", helper, opencv, 1.5);

    // EXIF orientation 6 of an opened 24 MP image.
    const FramePtr opened = Picture(PIX_FMT_BGR24);
    const boost::intrusive_ptr<Proc::IImageMetadata> metadata = PhotoCore::StubImageMetadata::Create();
    PhotoCore::SettingsCore core;
    FramePtr frame;
    frame = opened;
    metadata->SetTagValue(Proc::IImageMetadata::EXIF, Proc::IImageMetadata::BLOCK_IMAGE,
                          Proc::IImageMetadata::TAG_ORIENTATION, "6");
    PhotoCore::Helpers::IOHelper::LoadPrepareOrientation(timer, core, frame, metadata,
                                                         Proc::SettingsEffectTranspose::ROTATION_NONE);
    if (frame->GetFrameInfo().width != HEIGHT)
        std::printf("the orientation did not turn the picture\n");
    // Both sides make a new picture each round, as opening an image does.
    const auto [oriented, rotated] = TimeInTurn(
        rounds,
        [&] {
            frame = opened;
            metadata->SetTagValue(Proc::IImageMetadata::EXIF, Proc::IImageMetadata::BLOCK_IMAGE,
                                  Proc::IImageMetadata::TAG_ORIENTATION, "6");
        },
        [&] {
            PhotoCore::Helpers::IOHelper::LoadPrepareOrientation(timer, core, frame, metadata,
                                                                 Proc::SettingsEffectTranspose::ROTATION_NONE);
        },
        [&] {
            cv::Mat turned;
            cv::rotate(View(opened, CV_8UC3), turned, cv::ROTATE_90_CLOCKWISE);
        });
    Report("orientation 6 / cv::rotate", oriented, rotated, 1.3);
    return 0;
}
