#pragma once

// Strokes of the effect painters on an engine: test effects that count their runs, or wait at a
// gate, a thread-safe recorder of the pictures the painters hand to the display, and painter
// settings for an effects package.

#include "../PaintersTestSupport.h"

#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace EffectPaintersTest
{
using namespace PaintersTest;

// Adds 40 to every byte and counts its runs.
struct AddForty
{
    static inline std::atomic<int> runs{0};
    static void Run(FramePtr& frame)
    {
        ++runs;
        AddToBytes<40>::Run(frame);
    }
};

// Changes nothing; waits until the gate opens (or 10 s), and tells when it started and ended.
struct Gate
{
    static inline std::atomic<bool> started{false};
    static inline std::atomic<bool> open{false};
    static inline std::atomic<bool> finished{false};
    static void Reset()
    {
        started = false;
        open = false;
        finished = false;
    }
    static void Run(FramePtr&)
    {
        started = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!open && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished = true;
    }
};

// Keeps the top-left quarter of the picture.
struct Quarter
{
    static void Run(FramePtr& frame)
    {
        const Conf::FrameInfo info = frame->GetFrameInfo();
        frame = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        frame->Crop(0, 0, info.width / 2, info.height / 2);
    }
};

using AddFortySettings = TestEffectSettings<701, 0>;
using QuarterSettings = TestEffectSettings<704, 0>;
using AddTenSettings = TestEffectSettings<705, 0>; // adds 10 to every byte
using GateSettings = TestEffectSettings<702, 0>;

inline void RegisterEffectPainterEffects()
{
    static const bool registered = [] {
        Registry().RegisterOneInputVideoEffect(TestProcSettings<701>::CLASS_ID, "ADD40",
                                               &OneInputTestEffect<AddForty>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<702>::CLASS_ID, "GATE",
                                               &OneInputTestEffect<Gate>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<703>::CLASS_ID, "SLOW", &SlowEffect::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<704>::CLASS_ID, "QUARTER",
                                               &OneInputTestEffect<Quarter>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<705>::CLASS_ID, "ADD10",
                                               &OneInputTestEffect<AddToBytes<10>>::Create, 0);
        return true;
    }();
    (void)registered;
}

// The pictures painters hand to the display, as copies of their pixels taken on arrival (the
// painters may go on changing a frame they handed over), with the threads they came from.
class DisplayRecorder final : public IDrawerEventHandler
{
public:
    struct Picture
    {
        std::vector<std::uint8_t> pixels;
        std::thread::id thread;
        bool foreground = false;
    };

    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override { Add(event.frame, false); }
    void HandleForeground(const DrawerEventForeground& event) override { Add(event.frame, true); }
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    // The pictures so far, once there are at least `count` of them (or after 20 s).
    std::vector<Picture> WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_pictures.size() >= count; });
        return m_pictures;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pictures.clear();
    }
    std::vector<Picture> Pictures()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pictures;
    }

private:
    void Add(const FramePtr& frame, bool foreground)
    {
        Picture picture{frame ? Pixels(frame) : std::vector<std::uint8_t>(), std::this_thread::get_id(), foreground};
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pictures.push_back(std::move(picture));
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Picture> m_pictures;
};

// A package of the effects with the strength (blend source).
inline EffectsSettings Package(std::vector<IEffectSettings::Ptr> effects, std::int32_t blendSource = 0)
{
    EffectsSettings package;
    package.effects = std::move(effects);
    package.package.blendSource = blendSource;
    return package;
}

// Plane 0 of the picture with f applied to every byte.
template <class F>
std::vector<std::uint8_t> Mapped(const FramePtr& frame, F f)
{
    std::vector<std::uint8_t> bytes = Pixels(frame);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(f(int(b)));
    return bytes;
}

// A fixture whose engine hands its display pictures to `display` too.
class EffectPainterFixture : public PainterFixture
{
protected:
    void SetUp() override
    {
        PainterFixture::SetUp();
        RegisterEffectPainterEffects();
        AddForty::runs = 0;
        Gate::Reset();
        display.Clear();
    }
    void TearDown() override
    {
        if (engine)
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&display);
        PainterFixture::TearDown();
    }
    void OpenPicture(const FramePtr& picture)
    {
        Open(picture);
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&display);
    }

    static constexpr unsigned NO_POINT = IPhotoCoreDrawerPainter::MAX_POS;
    DisplayRecorder display;
};
}
