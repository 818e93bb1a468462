// The magnetic lasso's merge and frame preparation against the OpenCV and conversion work they
// stand beside. See CMakeLists.txt for the targets.

#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMerge.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>

#include <opencv2/imgproc.hpp>

#include <QPolygon>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Korvel;

namespace
{
using Clock = std::chrono::steady_clock;
using Frame = boost::intrusive_ptr<Proc::IDataVideo>;

// The best of three runs, in seconds.
double Seconds(const std::function<void()>& run)
{
    // Starts above any real time, so the first run always replaces it. The callback runs three
    // times and has to do the same work each time, which is why the ones below make their masks
    // and frame handles anew.
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

Conf::FrameInfo Size(int w, int h)
{
    Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(w);
    info.height = static_cast<std::uint32_t>(h);
    info.aspectX = info.aspectY = 1;
    return info;
}

// 12 wobbly rings of 400 points on a 4 x 3 grid, each overlapping its neighbours; every 7th point
// an anchor, every fourth outline cut out.
std::vector<VovudEro::LassoMerge::Outline> Outlines(int w, int h)
{
    std::vector<VovudEro::LassoMerge::Outline> outlines;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const double cx = (column + 0.5) * w / 4.0, cy = (row + 0.5) * h / 3.0;
            // For 6000 x 4000 a cell is 1500 x 1333 and the radius 0.62 * 1333, about 827. With
            // the wobble it stays between 761 and 893, always more than half a cell, so neighbours
            // overlap. The outer rings also reach past the picture's edge: the first is centred at
            // x = 750, so some of its points are negative.
            const double radius = std::min(w / 4.0, h / 3.0) * 0.62;
            VovudEro::LassoMerge::Outline outline;
            for (int i = 0; i < 400; ++i)
            {
                const double a = 2 * M_PI * i / 400.0;
                // Nine waves a turn, shifted by row + column, so that rings side by side do not
                // have the same shape.
                const double r = radius * (1.0 + 0.08 * std::sin(9 * a + row + column));
                const QPoint p(qRound(cx + r * std::cos(a)), qRound(cy + r * std::sin(a)));
                outline.points << p;
                // Points 0, 7, 14 and so on up to 399 give 58 anchors, each an exact copy of an
                // outline point.
                if (i % 7 == 0)
                    outline.anchors << p;
            }
            // Index 3, 7 and 11, which is the last column of each row: three of the twelve
            // outlines cut out.
            outline.minus = (row * 4 + column) % 4 == 3;
            outlines.push_back(outline);
        }
    return outlines;
}

// Takes seconds and prints milliseconds under the header from main. A ratio equal to the target
// passes.
bool Row(const char* name, double ours, double theirs, double target)
{
    const double ratio = ours / theirs;
    const bool pass = ratio <= target;
    std::printf("%-52s %9.1f %9.1f %7.3f %6.2f %s\n", name, ours * 1e3, theirs * 1e3, ratio, target, pass ? "ok" : "FAIL");
    return pass;
}
}

int main()
{
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();
    auto factory = Core::CoreManager::Instance().GetEffectFactory();
    auto frames = Core::CoreManager::Instance().GetDataVideoFFFactory();
    const int w = 6000, h = 4000;
    bool pass = true;
    std::printf("%-52s %9s %9s %7s %6s\n", "", "ours ms", "base ms", "ratio", "target");

    const auto outlines = Outlines(w, h);
    std::size_t rebuilt = 0;
    const double merge = Seconds([&] {
        rebuilt = VovudEro::LassoMerge::Merge(outlines, false, Size(w, h), nullptr).size();
    });
    std::size_t traced = 0;
    const double opencv = Seconds([&] {
        // The baseline paints the outlines in order on a new mask, so a cut-out one erases what
        // earlier ones filled and a later one can fill it again. Turning the points into OpenCV's
        // type is part of the timed work.
        cv::Mat mask(h, w, CV_8UC1, cv::Scalar(0));
        for (const auto& outline : outlines)
        {
            std::vector<std::vector<cv::Point>> polygon(1);
            for (const QPoint& p : outline.points)
                polygon[0].emplace_back(p.x(), p.y());
            cv::drawContours(mask, polygon, -1, cv::Scalar(outline.minus ? 0 : 255), cv::FILLED, cv::LINE_8);
        }
        std::vector<std::vector<cv::Point>> contours;
        std::vector<cv::Vec4i> hierarchy;
        // RETR_TREE returns the holes as well as the outer borders, so traced counts both.
        cv::findContours(mask, contours, hierarchy, cv::RETR_TREE, cv::CHAIN_APPROX_NONE);
        traced = contours.size();
    });
    std::printf("    %zu outlines rebuilt from %zu traced contours\n", rebuilt, traced);
    // Both steps are timed again on their own with the same outlines. The figures show where the
    // merge spends its time, but they are separate runs and need not add up to it.
    const double crossings = Seconds([&] { VovudEro::LassoMerge::CrossingsBetween(outlines); });
    const double painting = Seconds([&] { VovudEro::LassoMerge::PaintMask(outlines, false, Size(w, h), nullptr); });
    std::printf("    of which crossings %.1f ms, painting the mask %.1f ms\n", crossings * 1e3, painting * 1e3);
    pass = Row("merge of 12 outlines vs OpenCV fill + contour search", merge, opencv, 3.0) && pass;

    // A BGRA picture, as the photo core hands it over.
    Frame picture = frames->CreateDataVideo(PixFmt(28), Size(w, h));
    for (int y = 0; y < h; ++y)
    {
        std::uint8_t* row = picture->GetPlane(0).GetRow(static_cast<std::uint32_t>(y));
        for (int x = 0; x < w; ++x)
        {
            // The casts keep the low byte, so the colours repeat every 256 pixels: x = 300 is
            // stored as 44.
            row[4 * x] = static_cast<std::uint8_t>(x);
            row[4 * x + 1] = static_cast<std::uint8_t>(y);
            row[4 * x + 2] = static_cast<std::uint8_t>(x + y);
            // Opaque everywhere, so the search below for a zero in the extracted alpha has no hit
            // to stop it early and goes through all 24 million pixels.
            row[4 * x + 3] = 255;
        }
    }
    auto alpha = factory->CreateOneInputEffectVideo(Proc::SettingsEffectAlphaExtractor::CLASS_ID, Proc::ImplNames::DEFAULT);
    alpha->SetSettings(Proc::SettingsEffectAlphaExtractor());
    // One converter serves both measurements, so the preparation differs from its baseline only by
    // the alpha extraction and the search. The target of 1.5 allows those two half the time of a
    // conversion.
    auto convert =
        factory->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT);
    convert->SetSettings(Proc::SettingsColorspaceConverter({PIX_FMT_GBRP}, true));
    const double prepare = Seconds([&] {
        // Copies the handle and not the pixels. The effects are given the copy, so picture remains
        // the input for the conversion and for the next run.
        Frame mask = picture;
        alpha->Process(mask);
        bool transparent = false;
        const auto plane = mask->GetPlane(0);
        // Row by row through GetRow, because rows may be padded; only the first w bytes of each
        // are pixels. The loop ends at the first row that holds a zero.
        for (int y = 0; y < h && !transparent; ++y)
        {
            const std::uint8_t* row = plane.GetRow(static_cast<std::uint32_t>(y));
            transparent = std::find(row, row + w, 0) != row + w;
        }
        Frame work = picture;
        convert->Process(work);
    });
    const double conversion = Seconds([&] {
        Frame work = picture;
        convert->Process(work);
    });
    pass = Row("frame preparation vs one colour conversion", prepare, conversion, 1.5) && pass;

    // Shows how busy the machine was during the run. Zeros mean the file could not be opened, -1
    // in front that it did not hold three numbers.
    double load[3] = {0, 0, 0};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    // Non-zero as soon as one of the two rows misses its target.
    return pass ? 0 : 1;
}
