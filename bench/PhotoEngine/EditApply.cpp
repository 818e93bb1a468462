#include "EditApply.h"
#include "EditBench.h"

#include "../Common/PhotoBench.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>

#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace EditApplyBench
{
namespace
{
// A selection of the picture's size: an ellipse over its middle, 255 inside.
FramePtr Selection(std::uint32_t width, std::uint32_t height)
{
    FramePtr mask = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{width, height, 1, 1});
    const auto plane = mask->GetPlane(0);
    cv::Mat view(int(height), int(width), CV_8UC1, plane.GetRow(0), std::size_t(plane.GetStride()));
    view.setTo(0);
    cv::ellipse(view, cv::Point(int(width / 2), int(height / 2)), cv::Size(int(width / 3), int(height / 3)), 0, 0, 360,
                cv::Scalar(255), cv::FILLED);
    return mask;
}

// Rounds of one editing step against its OpenCV counterpart on one engine: each round starts
// from the opened picture, the step before undone untimed.
std::pair<double, double> TimeStepInTurn(int rounds, IPhotoCore& engine, const std::function<void()>& step,
                                         const std::function<void(cv::Mat&)>& opencv)
{
    bool applied = false;
    cv::Mat result;
    return BenchTiming::TimeInTurn(
        rounds,
        [&] {
            if (applied)
                engine.Undo();
            applied = false;
            result.release();
        },
        [&] {
            step();
            applied = true;
        },
        [&] { opencv(result); });
}

// A colour laid over a selection at half opacity, stored as an editing step: the colour brush
// handed the selection and committed without a stroke, from the request until the step is stored.
// (An editing step hands a two-input effect no second picture, so the blend takes the painters'
// road.) Against OpenCV's blend of the colour into the picture through the same selection.
std::pair<double, double> TimeMaskedColourBlend(int rounds, const FramePtr& picture, const cv::Mat& source)
{
    const FramePtr selection = Selection(picture->GetFrameInfo().width, picture->GetFrameInfo().height);
    const auto plane = static_cast<const Proc::IDataVideo&>(*selection).GetPlane(0);
    const cv::Mat selected(source.rows, source.cols, CV_8UC1, const_cast<std::uint8_t*>(plane.GetRow(0)),
                           std::size_t(plane.GetStride()));
    boost::intrusive_ptr<SettingsPainterColorBrush> colour(new SettingsPainterColorBrush);
    colour->color = Proc::Color(255, 40, 0);
    colour->opacity = 50;
    const double weight = 127.0 / 255.0;

    Engine bench(picture);
    IPhotoCore& engine = *bench.engine;
    return TimeStepInTurn(
        rounds, engine,
        [&] {
            const Index before = engine.GetCurrentIndex();
            engine.PaintInit(colour, selection);
            engine.PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
            if (!engine.PaintStop(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS, true) ||
                engine.GetCurrentIndex() != before + 1)
                std::printf("edit masked colour blend: no step was stored\n");
        },
        [&](cv::Mat& result) {
            const cv::Mat layer(source.size(), source.type(), cv::Scalar(255, 40, 0));
            cv::Mat blended;
            cv::addWeighted(source, 1.0 - weight, layer, weight, 0.0, blended);
            result = source.clone();
            blended.copyTo(result, selected);
        });
}

struct Row
{
    const char* name;
    std::function<IEffectSettings::Ptr()> effect;
    std::function<void(const cv::Mat&, cv::Mat&)> opencv;
};
}

void Run(int rounds, std::uint32_t width, std::uint32_t height)
{
    const int w = int(width);
    const int h = int(height);
    const FramePtr picture = Picture(width, height);
    const cv::Mat source = View(picture);

    const std::vector<Row> rows{
        {"edit crop",
         [&] { return CropSettings::Create(Proc::SettingsEffectCrop(width / 8, height / 8, width * 3 / 4, height * 3 / 4)); },
         [&](const cv::Mat& in, cv::Mat& out) { out = in(cv::Rect(w / 8, h / 8, w * 3 / 4, h * 3 / 4)).clone(); }},
        {"edit quarter turn", [] { return TransposeSettings::Create(Proc::SettingsEffectTranspose(1)); },
         [](const cv::Mat& in, cv::Mat& out) { cv::rotate(in, out, cv::ROTATE_90_CLOCKWISE); }},
        {"edit flip", [] { return FlipSettings::Create(Proc::SettingsEffectFlip(false, true)); },
         [](const cv::Mat& in, cv::Mat& out) { cv::flip(in, out, 1); }},
        {"edit resize 50 %",
         [] {
             return ResizeSettings::Create(
                 Proc::SettingsResizer(Proc::SettingsResizer::FRAME_SIZE_HALF_ORIGINAL, Proc::SettingsResizer::MODE_STRETCH, 0, 0));
         },
         [&](const cv::Mat& in, cv::Mat& out) { cv::resize(in, out, cv::Size(w / 2, h / 2), 0, 0, cv::INTER_LINEAR); }},
        {"edit Gaussian blur sigma 3",
         [] { return GaussianBlurSettings::Create(Proc::SettingsEffectBlur(Proc::SettingsEffectBlur::ALGORITHM_GAUSSIAN, 3, 3)); },
         [](const cv::Mat& in, cv::Mat& out) {
             out = in.clone();
             cv::GaussianBlur(out, out, cv::Size(0, 0), 3, 3, cv::BORDER_REPLICATE);
         }},
    };

    std::printf("edit-apply rows on %ux%u (the request to completion value 2 / OpenCV on the same picture)\n", width,
                height);
    double oursSum = 0;
    double opencvSum = 0;
    for (const Row& row : rows)
    {
        ResetPeakMemory();
        Engine bench(picture);
        IPhotoCore& engine = *bench.engine;
        const auto [ours, opencv] = TimeStepInTurn(
            rounds, engine,
            [&] {
                SettingsCore step(row.effect());
                step.effects.wait = true;
                const int before = bench.clock->completions;
                engine.ApplyEffect(step, {});
                if (bench.clock->completions != before + 1 || bench.clock->failures != 0)
                    std::printf("%s: the step did not complete\n", row.name);
            },
            [&](cv::Mat& result) { row.opencv(source, result); });
        oursSum += ours;
        opencvSum += opencv;
        PhotoBench::Report(row.name, ours, opencv, 3.0);
        std::printf("%-44s peak memory %.0f MB\n", "", PeakMemoryMb());
    }
    {
        ResetPeakMemory();
        const auto [ours, opencv] = TimeMaskedColourBlend(rounds, picture, source);
        oursSum += ours;
        opencvSum += opencv;
        PhotoBench::Report("edit masked colour blend", ours, opencv, 3.0);
        std::printf("%-44s peak memory %.0f MB\n", "", PeakMemoryMb());
    }
    PhotoBench::Report("edit steps, sum", oursSum, opencvSum, 2.0);
    // Where a step's time goes besides its effect: each step starts from an independent copy of
    // the picture (fresh memory, so its pages are touched for the first time), printed for scale.
    FramePtr copy;
    const double copied = BenchTiming::TimeInTurn(
                              rounds, [&] { copy.reset(); },
                              [&] { copy = picture->Copy(Proc::IDataVideo::COPY_DEEP); }, [] {})
                              .first;
    std::printf("%-44s %9.2f ms  (each step's own copy of the picture; no target)\n", "edit step start copy",
                copied * 1000);
}
}
