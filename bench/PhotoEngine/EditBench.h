#pragma once

// What the editing rows of the photo-engine benchmark share: an engine opened on a picture as the
// application opens one, the moment of a run's completion value 2, the peak memory, the picture
// and its OpenCV view, and the blur's settings class the application brings.

#include "BenchEngine.h"

#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/SettingsEffectBlur.h>

#include <opencv2/core.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace EditApplyBench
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
inline void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
inline double PeakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A photo-like picture in RGB24, the format opened JPEGs come in.
inline FramePtr Picture(std::uint32_t width, std::uint32_t height)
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

inline cv::Mat View(const FramePtr& frame)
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
        engine = PhotoEngineBench::OpenEngine(picture, m_folder, "/pictures/edit-apply.jpg");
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
}
