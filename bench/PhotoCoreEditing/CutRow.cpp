// The cut row: the engine's Cut through a 200-point polygon against cv::fillPoly plus copyTo.

#include "EditingRows.h"

#include "../Common/PhotoBench.h"
#include "../Common/PhotoBenchPicture.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/CutSettings.h>
#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace EditingBench
{
namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
using Point = Proc::Geometry::Point<int>;

constexpr int WIDTH = 6000;
constexpr int HEIGHT = 4000;
constexpr int POINTS = 200;

// A wavy star around the middle of the picture.
std::vector<Point> Polygon()
{
    std::vector<Point> points;
    for (int i = 0; i < POINTS; ++i)
    {
        const double angle = 2 * M_PI * i / POINTS;
        const double radius = 1500 + 400 * std::sin(7 * angle) + 150 * std::cos(23 * angle);
        points.push_back({int(WIDTH / 2 + radius * std::cos(angle)), int(HEIGHT / 2 + radius * std::sin(angle))});
    }
    return points;
}

// The engine's picture as an OpenCV matrix over the same pixels.
cv::Mat View(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const auto info = frame->GetFrameInfo();
    const int type = plane.GetRowWidth() == info.width * 3 ? CV_8UC3 : CV_8UC4;
    return cv::Mat(int(info.height), int(info.width), type, const_cast<std::uint8_t*>(plane.GetRow(0)),
                   std::size_t(plane.GetStride()));
}
}

void CutRow(const std::filesystem::path& folder, int rounds)
{
    PhotoCore::IPhotoCore::Initializer init;
    init.filePath = PhotoBench::WritePhoto(folder, WIDTH, HEIGHT);
    init.temporaryDir = (folder / "").string();
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    const PhotoCore::IPhotoCore::Ptr engine = PhotoCore::IPhotoCore::Create(init);
    // Pictures leave the engine in the formats it keeps them in: the baseline cuts the same pixels.
    engine->SetOutputColorSpace(Proc::SettingsColorspaceConverter(PhotoCore::Const::CorePixelFormats(), true));
    const FramePtr picture = engine->GetVideoPure();
    std::printf("engine picture: %ux%u, pixel format %d\n", picture->GetFrameInfo().width,
                picture->GetFrameInfo().height, static_cast<int>(picture->GetPixelFormat()));

    // The selection as a drawing tool makes it, closed by its first point.
    std::vector<Point> outline = Polygon();
    outline.push_back(outline.front());
    const auto start = std::chrono::steady_clock::now();
    const auto contours = engine->GetContours(outline);
    std::printf("GetContours of the polygon (not in the row): %.2f ms\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
    if (!contours)
    {
        std::printf("the polygon selects nothing\n");
        return;
    }
    const auto settings = PhotoCore::CutSettings::Create(contours);

    const cv::Mat source = View(picture);
    std::vector<cv::Point> polygon;
    for (const Point& p : Polygon())
        polygon.emplace_back(p.x, p.y);
    cv::Mat theirs;

    const auto [ours, floor] = BenchTiming::TimeInTurn(
        rounds,
        [&] {
            // Every round cuts the opened picture: the cut step of the round before is undone.
            if (engine->IsUndoEnabled())
                engine->Undo();
            theirs.release();
        },
        [&] { engine->Cut(settings); },
        [&] {
            cv::Mat mask = cv::Mat::zeros(HEIGHT, WIDTH, CV_8UC1);
            cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(255));
            source.copyTo(theirs, mask);
        });

    // The cut shows: the middle is transparent, the corner is not.
    if (engine->IsUndoEnabled())
        engine->Undo();
    engine->Cut(settings);
    const FramePtr cut = engine->GetVideoPure();
    const cv::Mat result = View(cut);
    const bool shows = result.channels() == 4 && result.at<cv::Vec4b>(HEIGHT / 2, WIDTH / 2)[3] == 0 &&
                       result.at<cv::Vec4b>(2, 2)[3] == 255;
    std::printf("cut step: %s\n", shows ? "the selection is transparent" : "NOT CUT");
    PhotoBench::Report("Cut 6000x4000, 200 points / fillPoly+copyTo", ours, floor, 1.5);
}
}
