#pragma once

// An engine over a small picture in a private folder, with recording handlers, a progress
// controller that records completion values and can ask to stop, and test effects registered
// with the media core.

#include "../../CoreUtil/tests/BlocksTestSupport.h"

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace EngineTest
{
using namespace BlocksTest;
using namespace Korvel::PhotoCore;

inline Proc::IEffectRegistry& Registry()
{
    return Core::CoreManager::Instance().GetEffectRegistry();
}

// Records the completion values; Stop() asks the engine to stop as the user would.
class RecordingController final : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                                  public RefCounted<Core::IProgressController>
{
public:
    void Notify(NotifyEvent event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        if (event != NotifyStarted)
            m_completionThread = std::this_thread::get_id();
        m_changed.notify_all();
    }
    void SetMaximum(long long) override {}
    void SetProgress(long long) override {}
    void IncProgress(long long) override {}
    bool CheckForStop() const override { return false; }

    void Stop() { PerformAll(&Core::IProgressObserver::StopRequested); }
    // How many runs have said they started.
    std::size_t Starts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::size_t(std::count(m_events.begin(), m_events.end(), NotifyStarted));
    }
    // The completion values (2, 3, 4) seen so far, waiting until there are `count` of them.
    std::vector<int> Completions(std::size_t count = 0)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return CompletionsLocked().size() >= count; });
        return CompletionsLocked();
    }

    // The thread that sent the last completion value: the control thread of its run.
    std::thread::id CompletionThread()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_completionThread;
    }

private:
    std::vector<int> CompletionsLocked() const
    {
        std::vector<int> result;
        for (const NotifyEvent event : m_events)
            if (event != NotifyStarted)
                result.push_back(event);
        return result;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<NotifyEvent> m_events;
    std::thread::id m_completionThread;
};

// While it lives, no new thread of the process can start: threads started without attributes
// of their own (std::thread and boost::thread among them) ask for a stack larger than the
// address space, and their start fails as it does when the system has no thread left to give.
class ThreadsCannotStart
{
public:
    ThreadsCannotStart()
    {
        pthread_getattr_default_np(&m_saved);
        pthread_attr_t huge;
        pthread_getattr_default_np(&huge);
        pthread_attr_setstacksize(&huge, std::size_t(1) << 50);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~ThreadsCannotStart()
    {
        pthread_setattr_default_np(&m_saved);
        pthread_attr_destroy(&m_saved);
    }
    ThreadsCannotStart(const ThreadsCannotStart&) = delete;
    ThreadsCannotStart& operator=(const ThreadsCannotStart&) = delete;

private:
    pthread_attr_t m_saved;
};

class RecordingHandlers final : public ICoreEventHandler, public IDrawerEventHandler
{
public:
    void ThrowEvent(const ThrowEventRecord& event) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        throwNames.push_back(event.name);
        throwParams.push_back(event.params);
        throwExceptions.push_back(event.exception);
    }
    void ApplicationEvent(const std::string&) override {}
    void SavedEvent(const SavedEventRecord&) override {}
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame& event) override
    {
        ++frameEvents;
        if (event.reason == FRAME_REASON_SHAPE_STORED)
            ++plainFrameEvents;
    }
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleFrameTemporary(const DrawerEventFrameTemporary&) override {}
    void HandleForeground(const DrawerEventForeground&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    std::mutex mutex;
    std::vector<std::string> throwNames;
    std::vector<ICoreEventHandler::Params> throwParams;
    std::vector<boost::exception_ptr> throwExceptions;
    std::atomic<int> frameEvents{0};
    // Those of reason 0, which the engine sends when a run ends (the storage's own have reasons).
    std::atomic<int> plainFrameEvents{0};
};

class RecordingStatistics final : public IStatisticsEventHandler
{
public:
    struct Event
    {
        std::string name;
        Params params;
        bool once;
    };
    void Track(const std::string& name, const Params& params) override { Add({name, params, false}); }
    void TrackOnce(const std::string& name, const Params& params) override { Add({name, params, true}); }
    void HandleStatisticsEvent(const std::string&, const Params&) override { ADD_FAILURE() << "the engine tracks"; }
    std::vector<Event> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    void Add(Event event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

// Bytes of plane 0 row by row, without the row padding.
inline std::vector<std::uint8_t> Pixels(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        bytes.insert(bytes.end(), plane.GetRow(y), plane.GetRow(y) + plane.GetRowWidth());
    return bytes;
}

inline FramePtr Picture(PixFmt format = PIX_FMT_RGB24, std::uint32_t width = 8, std::uint32_t height = 6)
{
    return MakeFrame(format, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        return static_cast<std::uint8_t>(x * 20 + y * 3 + b * 50);
    });
}

// An effect that waits until released, until the run is asked to stop, or 10 s; it changes nothing.
struct Slow
{
    static inline std::atomic<bool> started{false};
    static inline std::atomic<bool> release{false};
    // Set when the effect ended because the run was asked to stop.
    static inline std::atomic<bool> stopped{false};
};

class SlowEffect final : public TestEffectBase<Proc::IOneInputEffectVideo>
{
public:
    void SetProgressController(const boost::intrusive_ptr<Core::IProgressController>& progress) override
    {
        m_progress = progress;
    }
    void Process(FramePtr&) override
    {
        Slow::started = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Slow::release && !(m_progress && m_progress->CheckForStop()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (m_progress && m_progress->CheckForStop())
            Slow::stopped = true;
    }
    static boost::intrusive_ptr<Proc::IOneInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new SlowEffect;
    }

private:
    boost::intrusive_ptr<Core::IProgressController> m_progress;
};

// The body of an effect that fails.
struct Fail
{
    static void Run(FramePtr&) { throw std::runtime_error("the effect failed"); }
};

// Pictures leave the engine in the pixel formats it keeps them in, so that they compare with the
// pictures given to it.
inline void KeepCoreFormats(IPhotoCore& engine)
{
    engine.SetOutputColorSpace(Proc::SettingsColorspaceConverter(Const::CorePixelFormats(), true));
}

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override { InitializeMediaCore(); }
    void TearDown() override
    {
        if (engine)
        {
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&handlers);
            engine->UnregisterCoreEventHandler(&handlers);
        }
        engine.reset();
    }

    void Open(const FramePtr& picture = Picture())
    {
        IPhotoCore::Initializer init;
        init.versionNumber = "1.0";
        init.temporaryDir = folder.Path();
        init.frame = picture;
        init.filePath = "/pictures/holiday.jpg";
        init.statisticsHandler = &statistics;
        init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
        engine = IPhotoCore::Create(init);
        KeepCoreFormats(*engine);
        engine->RegisterCoreEventHandler(&handlers);
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&handlers);
        engine->SetProgressController(controller);
    }

    // An editing step of the effects, waited for unless `wait` is false.
    static SettingsCore Step(std::vector<IEffectSettings::Ptr> effects, bool wait = true)
    {
        SettingsCore core;
        for (auto& effect : effects)
            core.effects.effects.push_back(effect);
        core.effects.wait = wait;
        return core;
    }

    TemporaryFolder folder;
    boost::intrusive_ptr<RecordingController> controller{new RecordingController};
    RecordingHandlers handlers;
    RecordingStatistics statistics;
    IPhotoCore::Ptr engine;
};
}
