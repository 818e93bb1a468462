/*
 * Measures how long a blur followed by a dilation takes to come back as a preview, next to the
 * same pair run directly in OpenCV. The request is made on the calling thread while the preview
 * may arrive on another, so a registered handler counts arrivals under a mutex and the timed step
 * blocks until the count grows. Each round opens a painter stroke, requests the preview and leaves
 * the stroke open; the next round's preparation, or the code after the last round, discards it.
 * The handler must be unregistered before the function returns.
 */
#include "PackagePreview.h"
#include "EditBench.h"

#include "../Common/PhotoBench.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <opencv2/imgproc.hpp>

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace EditApplyBench
{
namespace
{
// Like GaussianBlurSettings, it passes itself to the template and inherits the constructors; it
// adds no state.
class MorphologySettings : public EffectSettingsOneInput<Proc::SettingsEffectMorphology, MorphologySettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
};

// Counts the previews the painters hand to the application, from whichever thread they come.
class PreviewWaiter final : public IDrawerEventHandler
{
public:
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override
    {
        // The count and the validity flag change under one lock, so a waiter cannot pair a new
        // count with the flag of an earlier preview.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_lastValid = event.frame != nullptr;
        m_changed.notify_all();
    }
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleForeground(const DrawerEventForeground&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    // False when no preview beyond `count` came within a minute, or it came without a picture.
    bool WaitBeyond(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Comparing counts also covers a preview that arrives before the wait begins: with count 4
        // and m_count already 5, the predicate holds at once. On a timeout m_lastValid is not
        // consulted.
        return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_count > count; }) && m_lastValid;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
    bool m_lastValid = false;
};
}

void RunPackagePreview(int rounds, std::uint32_t width, std::uint32_t height)
{
    const FramePtr picture = Picture(width, height);
    const cv::Mat source = View(picture);
    Engine bench(picture);
    IPhotoCore& engine = *bench.engine;
    // The pixel formats the embedding application takes pictures in (as pic-core-host sets them).
    engine.SetOutputColorSpace(Proc::SettingsColorspaceConverter({PIX_FMT_RGB24, PIX_FMT_BGRA, PIX_FMT_BGR0}, true));
    PreviewWaiter previews;
    engine.GetEventHandlerRegistrator().RegisterDrawerEventHandler(&previews);

    boost::intrusive_ptr<SettingsPainterEffectsPackageOneInput> painter(new SettingsPainterEffectsPackageOneInput);
    painter->packageName = "glow";
    EffectsSettings package;
    package.package.name = "glow";
    package.effects = {GaussianBlurSettings::Create(Proc::SettingsEffectBlur(Proc::SettingsEffectBlur::ALGORITHM_GAUSSIAN, 2, 2)),
                       MorphologySettings::Create(Proc::SettingsEffectMorphology(Proc::SettingsEffectMorphology::OPERATION_DILATE, 1))};
    bool stroke = false;
    cv::Mat result;
    const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
    // The reset comes after the engine is opened, so the memory already resident is part of the
    // peak. The figure is read after both sides have run and covers OpenCV's buffers too.
    ResetPeakMemory();
    const auto [ours, opencv] = BenchTiming::TimeInTurn(
        rounds,
        [&] {
            // Each round previews in a stroke of its own, started untimed.
            if (stroke)
                engine.PaintStopWithoutSaving(true);
            engine.PaintInit(painter, nullptr);
            engine.PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
            stroke = true;
            result.release();
        },
        [&] {
            // Read before the request. Read afterwards, it could already include the new preview,
            // and the wait would then run for its full minute.
            const int before = previews.Count();
            engine.Paint(package, false);
            if (!previews.WaitBeyond(before))
                std::printf("package preview: no preview came\n");
        },
        [&] {
            // Both filters work in place, and source is a view of the pixels of the picture the
            // engine was opened on, so they need a copy.
            result = source.clone();
            cv::GaussianBlur(result, result, cv::Size(0, 0), 2, 2, cv::BORDER_REPLICATE);
            cv::morphologyEx(result, result, cv::MORPH_DILATE, element);
        });
    // The last round leaves its stroke open; the flag is false if no round ran.
    if (stroke)
        engine.PaintStopWithoutSaving(true);
    // The engine holds the address of a local object that is destroyed before it.
    engine.GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&previews);
    PhotoBench::Report("package preview, two effects", ours, opencv, 1.5);
    std::printf("%-44s peak memory %.0f MB\n", "", PeakMemoryMb());
}
}
