#include "EditApply.h"

#include "../Common/PhotoBench.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/SettingsEffectBlur.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace EditApplyBench
{
namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
using Clock = std::chrono::steady_clock;

// The engine has no editing step of its own for the blur: the application brings its settings
// class, as it may for any effect of the media framework.
class GaussianBlurSettings : public EffectSettingsOneInput<Proc::SettingsEffectBlur, GaussianBlurSettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
};

// The moment the run's completion value 2 arrives.
class CompletionClock final : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                              public RefCounted<Core::IProgressController>
{
public:
    void Notify(NotifyEvent event) override
    {
        if (event == NotifyFinished)
        {
            finished = Clock::now();
            ++completions;
        }
        else if (event != NotifyStarted)
            ++failures;
    }
    void SetMaximum(long long) override {}
    void SetProgress(long long) override {}
    void IncProgress(long long) override {}
    bool CheckForStop() const override { return false; }

    Clock::time_point finished;
    std::atomic<int> completions{0};
    std::atomic<int> failures{0};
};

// Peak resident memory since the last reset, in MB; resetting needs Linux 4.0 or later.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
double PeakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A photo-like picture in RGB24, the format opened JPEGs come in.
FramePtr Picture(std::uint32_t width, std::uint32_t height)
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_RGB24, Conf::FrameInfo{width, height, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x)
        {
            row[x * 3 + 0] = static_cast<std::uint8_t>(x * 230 / width + 10);
            row[x * 3 + 1] = static_cast<std::uint8_t>(y * 200 / height + 30);
            row[x * 3 + 2] = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
        }
    }
    return frame;
}

cv::Mat View(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const auto info = frame->GetFrameInfo();
    return cv::Mat(int(info.height), int(info.width), CV_8UC3, const_cast<std::uint8_t*>(plane.GetRow(0)),
                   std::size_t(plane.GetStride()));
}

// An engine opened on the picture as the application opens one, in a folder of its own.
class Engine
{
public:
    explicit Engine(const FramePtr& picture)
        : m_folder((std::filesystem::temp_directory_path() / "bench-photo-engine-edit-apply").string())
    {
        std::filesystem::create_directories(m_folder);
        IPhotoCore::Initializer init;
        init.versionNumber = "1.0";
        init.temporaryDir = m_folder + "/";
        init.frame = picture;
        init.filePath = "/pictures/edit-apply.jpg";
        init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
        engine = IPhotoCore::Create(init);
        engine->SetProgressController(clock);
    }
    ~Engine()
    {
        engine->SetProgressController(nullptr);
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    IPhotoCore::Ptr engine;
    boost::intrusive_ptr<CompletionClock> clock{new CompletionClock};

private:
    std::string m_folder;
};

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
        bool applied = false;
        cv::Mat result;
        const auto [ours, opencv] = BenchTiming::TimeInTurn(
            rounds,
            [&] {
                // Each round starts from the opened picture; the step before is undone untimed.
                if (applied)
                    engine.Undo();
                applied = false;
                result.release();
            },
            [&] {
                SettingsCore step(row.effect());
                step.effects.wait = true;
                const int before = bench.clock->completions;
                engine.ApplyEffect(step, {});
                if (bench.clock->completions != before + 1 || bench.clock->failures != 0)
                    std::printf("%s: the step did not complete\n", row.name);
                applied = true;
            },
            [&] { row.opencv(source, result); });
        oursSum += ours;
        opencvSum += opencv;
        PhotoBench::Report(row.name, ours, opencv, 3.0);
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
    // A masked colour blend is not among the rows: an editing step hands a two-input effect no
    // second picture (only grab-cut gets one), so the blend runs on the painters' road instead.
}
}
