#pragma once

// Background removal as the user does it: a picture with a known object (a disc), the marking
// brushes and the eraser made through the painter factory, a progress controller that can hold a
// run at its start, and lassos.

#include "../PaintersTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraserRemoveBackground.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <opencv2/core.hpp>

#include <condition_variable>
#include <mutex>

namespace RemovalTest
{
using namespace PaintersTest;
using Outcome = Painters::PhotoCorePainterCommonRemoveBackground::Outcome;

constexpr std::uint8_t FOUND = IPhotoCoreBrush::INDEX_SELECT_FOUND;
constexpr std::uint8_t OBJECT = IPhotoCoreBrush::INDEX_SELECT_FOREGROUND;
constexpr std::uint8_t BACKGROUND = IPhotoCoreBrush::INDEX_SELECT_BACKGROUND;
constexpr std::uint8_t BAND = IPhotoCoreBrush::INDEX_SELECT_REFINE_EDGE;

struct Disc
{
    int cx, cy, r;
    bool Inside(int x, int y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
};

// A light disc on a dark, grainy background, both with a little noise in every channel.
inline FramePtr DiscPicture(std::uint32_t width, std::uint32_t height, const Disc& disc)
{
    return MakeFrame(PIX_FMT_RGB24, width, height, [disc](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        const std::uint32_t noise = ((x * 73856093u) ^ (y * 19349663u) ^ (b * 83492791u)) % 9;
        const int base = disc.Inside(int(x), int(y)) ? 190 + int(b) * 12 : 40 + int(b) * 15;
        return static_cast<std::uint8_t>(base + int(noise) - 4);
    });
}

// Intersection over union of the mask's object (found or object-marked pixels) and the disc.
inline double ObjectIoU(const FramePtr& mask, const Disc& disc)
{
    const cv::Mat view = View(mask, CV_8UC1);
    std::int64_t both = 0, either = 0;
    for (int y = 0; y < view.rows; ++y)
        for (int x = 0; x < view.cols; ++x)
        {
            const std::uint8_t v = view.at<std::uint8_t>(y, x);
            const bool object = v == FOUND || v == OBJECT;
            const bool inside = disc.Inside(x, y);
            both += object && inside;
            either += object || inside;
        }
    return either == 0 ? 0.0 : double(both) / double(either);
}

inline ShapeInfo LassoBox(int left, int top, int right, int bottom)
{
    LassoInfo shape(IToolsId::NONE);
    LassoInfoDetails::Lasso item;
    const std::vector<std::pair<int, int>> corners{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (const auto& [x, y] : corners)
        item.points.emplace_back(x, y, false);
    shape.Settings().lassos.push_back(item);
    return ShapeInfo(shape);
}

// Holds every run at its start until released; counts the progress maxima the runs report.
class GatedController final : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                              public RefCounted<Core::IProgressController>
{
public:
    void Notify(NotifyEvent event) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (event == NotifyStarted)
        {
            m_held = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_open; });
            m_held = false;
        }
        else
            m_completions.push_back(event);
        m_changed.notify_all();
    }
    void SetMaximum(long long) override { ++maxima; }
    void SetProgress(long long) override {}
    void IncProgress(long long) override {}
    bool CheckForStop() const override { return false; }

    void Close() { Set(false); }
    void Open() { Set(true); }
    // Waits until a run is held at its start.
    bool WaitHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_held; });
    }
    std::size_t Completions(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_completions.size() >= count; });
        return m_completions.size();
    }

    std::atomic<int> maxima{0};

private:
    void Set(bool open)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = open;
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    bool m_held = false;
    std::vector<NotifyEvent> m_completions;
};

class RemovalFixture : public PainterFixture
{
protected:
    void OpenPicture(const FramePtr& picture)
    {
        Open(picture);
        engine->SetProgressController(gate);
    }

    // The engine's brush, with the index the stroke paints.
    void UseBrush(std::uint32_t size, std::int32_t index)
    {
        engine->SetBrush(Brush(size, 0, index));
        brush = engine->GetBrush();
    }

    // One stroke of the painter through the points, saved as the end of a stroke saves it.
    IPhotoCorePainter& Stroke(const boost::intrusive_ptr<const ISettingsPainter>& settings,
                              const std::vector<std::pair<unsigned, unsigned>>& points)
    {
        Start(settings);
        for (const auto& [x, y] : points)
            painter->PaintXY(x, y);
        painter->Save(false);
        return *painter;
    }

    Outcome LastOutcome() const
    {
        if (const auto* marks = dynamic_cast<const Painters::PhotoCorePainterSelBrushRemoveBackground*>(painter.get()))
            return marks->GetLastOutcome();
        return dynamic_cast<const Painters::PhotoCorePainterSelEraserRemoveBackground&>(*painter).GetLastOutcome();
    }

    static boost::intrusive_ptr<const ISettingsPainter> Object()
    {
        return new SettingsPainterSelBrushForegroundRemoveBackground;
    }
    static boost::intrusive_ptr<const ISettingsPainter> Background()
    {
        return new SettingsPainterSelBrushBackgroundRemoveBackground;
    }
    static boost::intrusive_ptr<const ISettingsPainter> Eraser()
    {
        return new SettingsPainterSelEraserRemoveBackground;
    }

    boost::intrusive_ptr<GatedController> gate{new GatedController};
};
}
