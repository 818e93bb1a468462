// bench_photo_engine [rounds] [--size WxH] [--only edit]: see CMakeLists.txt.

#include "../Common/TimeInTurn.h"
#include "BenchEngine.h"
#include "EditApply.h"
#include "PackagePreview.h"
#include "RefineSave.h"

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>
#include <Korvel/PhotoCore/IOHelper.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// The picture's size; --size sets it.
std::uint32_t WIDTH = 6000;
std::uint32_t HEIGHT = 4000;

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

// 200 points of a zig-zag inside the first 1000 x 1000 pixels, 20 to 30 pixels apart.
std::vector<cv::Point> StrokePoints()
{
    std::vector<cv::Point> points;
    for (int i = 0; i < 200; ++i)
    {
        const int row = i / 40;
        const int column = i % 40;
        points.emplace_back(row % 2 == 0 ? 100 + column * 20 : 880 - column * 20, 100 + row * 180 + (column % 2) * 20);
    }
    return points;
}

// Seconds of our stroke and of the OpenCV one on a BGRA picture of the size: the engine opened
// on the picture, the brush and the painter set as the program sets them; the painter of each
// round is made outside the timing (it starts from an empty mask of the picture's size).
std::pair<double, double> TimeStroke(int rounds, std::uint32_t width, std::uint32_t height)
{
    using namespace Korvel::PhotoCore;
    FramePtr picture = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{width, height, 1, 1});
    picture->Fill(Proc::Color(90, 140, 200, 255));
    const std::string folder = (std::filesystem::temp_directory_path() / "bench-photo-engine-stroke").string();
    const IPhotoCore::Ptr engine = PhotoEngineBench::OpenEngine(picture, folder, "/pictures/stroke.png");
    SettingsBrush brush;
    brush.size = 100;
    brush.smooth = 50;
    engine->SetBrush(brush);
    boost::intrusive_ptr<SettingsPainterColorBrush> settings(new SettingsPainterColorBrush);
    settings->color = Proc::Color(255, 0, 0);
    settings->opacity = 50;
    engine->PaintInit(settings, nullptr);

    const std::vector<cv::Point> points = StrokePoints();
    const cv::Vec4b red(0, 0, 255, 255);
    cv::Mat image(int(height), int(width), CV_8UC4, cv::Scalar(200, 140, 90, 255));
    cv::Mat mask(int(height), int(width), CV_8UC1);
    const auto [ours, opencv] = TimeInTurn(
        rounds,
        [&] {
            // The last round's stroke is dropped, not saved.
            engine->PaintStopWithoutSaving(true);
            engine->PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
            mask.setTo(0);
        },
        [&] {
            for (const cv::Point& point : points)
                engine->Paint(unsigned(point.x), unsigned(point.y));
        },
        [&] {
            cv::Point last = points.front();
            for (const cv::Point& point : points)
            {
                cv::line(mask, last, point, cv::Scalar(255), 100);
                const cv::Rect rect = (cv::Rect(last, point) + cv::Size(1, 1)
                                       + cv::Size(100, 100) - cv::Point(50, 50)) & cv::Rect(0, 0, mask.cols, mask.rows);
                last = point;
                cv::Mat weight;
                mask(rect).convertTo(weight, CV_32F, 0.5 / 255.0);
                cv::Mat inverse = 1.0 - weight;
                cv::Mat layer(rect.size(), CV_8UC4, red);
                cv::Mat patch;
                cv::blendLinear(layer, image(rect), weight, inverse, patch);
            }
        });
    engine->PaintStopWithoutSaving(true);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return {ours, opencv};
}

// An engine opened on the picture in a folder of its own; the folder goes with the engine.
class BenchEngine
{
public:
    BenchEngine(const FramePtr& picture, const std::string& name)
        : m_folder((std::filesystem::temp_directory_path() / ("bench-photo-engine-" + name)).string())
    {
        engine = PhotoEngineBench::OpenEngine(picture, m_folder, "/pictures/" + name + ".png");
    }
    ~BenchEngine()
    {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    Korvel::PhotoCore::IPhotoCore::Ptr engine;

private:
    std::string m_folder;
};

// A free-hand outline as a user draws it: 2000 points around a wobbly ellipse over about half of
// the picture, closed on its first point.
std::vector<cv::Point> LassoOutline()
{
    std::vector<cv::Point> points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 2000; ++i)
    {
        const double angle = 2 * pi * i / 2000;
        const double wobble = 1.0 + 0.08 * std::sin(angle * 23);
        points.emplace_back(int(WIDTH / 2 + 2500 * wobble * std::cos(angle)),
                            int(HEIGHT / 2 + 1600 * wobble * std::sin(angle)));
    }
    return points;
}

// Seconds of storing a closed lasso on a 24 MP picture (the outline filled into a new mask step)
// and of cv::fillPoly of the same outline into a new mask. The engine stores a stroke when the
// next one starts; the points are fed outside the timing, and each round's step is undone after.
std::pair<double, double> TimeLassoFill(int rounds)
{
    using namespace Korvel::PhotoCore;
    BenchEngine bench(Picture(PIX_FMT_BGR24), "lasso");
    IPhotoCore& engine = *bench.engine;
    SettingsBrush brush;
    brush.size = 10;
    brush.index = BrushIndex::INDEX_SELECT_FOREGROUND;
    engine.SetBrush(brush);
    engine.PaintInit(new SettingsPainterSelLasso, nullptr);
    const std::vector<cv::Point> outline = LassoOutline();
    const auto noPoint = IPhotoCoreDrawerPainter::MAX_POS;
    bool stored = false;
    return TimeInTurn(
        rounds,
        [&] {
            engine.PaintStopWithoutSaving(true);
            if (stored)
                engine.Undo();
            engine.PaintStart(noPoint, noPoint);
            for (const cv::Point& point : outline)
                engine.Paint(unsigned(point.x), unsigned(point.y));
            engine.Paint(unsigned(outline.front().x), unsigned(outline.front().y));
            stored = false;
        },
        [&] {
            engine.PaintStart(noPoint, noPoint);
            stored = true;
        },
        [&] {
            cv::Mat mask = cv::Mat::zeros(int(HEIGHT), int(WIDTH), CV_8UC1);
            cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{outline}, cv::Scalar(90));
        });
}

// Seconds of a magic-wand click of tolerance 40 on a 24 MP picture (the stroke started at the
// point: the fill, its clean-up, the merge into the selection and the patch shown) and of
// cv::floodFill of the region alone with the same differences.
std::pair<double, double> TimeWandClick(int rounds)
{
    using namespace Korvel::PhotoCore;
    // A gradient from left to right with a fine texture: the click selects about a third.
    FramePtr picture = Proc::DataVideoFF::Create(PIX_FMT_BGR24, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = picture->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
            for (std::uint32_t b = 0; b < 3; ++b)
                plane.GetRow(y)[x * 3 + b] = static_cast<std::uint8_t>(x * 240 / WIDTH + (x * 7 + y * 3 + b) % 9);
    BenchEngine bench(picture, "wand");
    IPhotoCore& engine = *bench.engine;
    SettingsBrush brush;
    brush.size = 40;
    brush.index = BrushIndex::INDEX_SELECT_FOREGROUND;
    engine.SetBrush(brush);
    engine.PaintInit(new SettingsPainterSelWand, nullptr);
    const cv::Point seed(WIDTH / 2, HEIGHT / 2);
    const cv::Mat image = View(picture, CV_8UC3);
    return TimeInTurn(
        rounds, [&] { engine.PaintStopWithoutSaving(true); },
        [&] {
            if (!engine.PaintStart(unsigned(seed.x), unsigned(seed.y)).frame)
                std::printf("the wand selected nothing\n");
        },
        [&] {
            cv::Mat region = cv::Mat::zeros(image.rows + 2, image.cols + 2, CV_8UC1);
            cv::floodFill(image, region, seed, cv::Scalar(), nullptr, cv::Scalar::all(40), cv::Scalar::all(40),
                          4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
        });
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
    int rounds = 5;
    bool editOnly = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--only" && i + 1 < argc && std::string(argv[i + 1]) == "edit")
        {
            editOnly = true;
            ++i;
            continue;
        }
        unsigned width = 0;
        unsigned height = 0;
        if (argument == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%ux%u", &width, &height) == 2 &&
            width >= 16 && height >= 16)
        {
            WIDTH = width;
            HEIGHT = height;
            ++i;
        }
        else if (argument == "--size")
        {
            std::fprintf(stderr, "--size needs WxH, each at least 16\n");
            return 2;
        }
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();
    if (editOnly)
    {
        EditApplyBench::Run(rounds, WIDTH, HEIGHT);
        EditApplyBench::RunPackagePreview(rounds, WIDTH, HEIGHT);
        return 0;
    }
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

    // A soft brush stroke of 200 points on 1 MP and on 24 MP.
    const auto [small, smallOpenCv] = TimeStroke(rounds, 1000, 1000);
    Report("soft brush stroke 1 MP / cv::line + blend", small, smallOpenCv, 3.0);
    const auto [large, largeOpenCv] = TimeStroke(rounds, WIDTH, HEIGHT);
    Report("soft brush stroke 24 MP / cv::line + blend", large, largeOpenCv, 3.0);
    Report("soft brush stroke 24 MP / 1 MP", large, small, 1.3);

    RefineSaveBench::Run(rounds);
    const auto [lasso, fillPoly] = TimeLassoFill(rounds);
    Report("lasso fill 24 MP / cv::fillPoly", lasso, fillPoly, 3.0);
    const auto [wand, floodFill] = TimeWandClick(rounds);
    Report("wand click 24 MP / cv::floodFill", wand, floodFill, 1.5);
    EditApplyBench::Run(rounds, WIDTH, HEIGHT);
    EditApplyBench::RunPackagePreview(rounds, WIDTH, HEIGHT);
    return 0;
}
