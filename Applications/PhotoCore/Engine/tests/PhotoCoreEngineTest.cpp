// The engine object: opening a given picture, editing steps on the control and worker threads
// with completion values, stop, failures and busy refusal, threads that cannot start or that
// come with an ended run's id, a stroke made while a step runs, the order and storing of a
// step's effects, undo, redo and reset.

#include "EngineTestSupport.h"
#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/HelperSettings.h>
#include <Korvel/PhotoCore/IEffectRequester.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ResetSettings.h>
#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoCore/TileSettings.h>

#include <Korvel/Core/PropertySerializer.h>

#include <glog/logging.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using namespace EngineTest;

namespace
{
// Writes the frame it is given and drops what exceeds eight bits: 127 becomes 254 and 128 becomes
// 0. Since doubling and adding one do not commute, the tests can read the order of the effects
// from the pixels.
struct Double
{
    static void Run(FramePtr& frame)
    {
        auto plane = frame->GetPlane(0);
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                plane.GetRow(y)[x] = static_cast<std::uint8_t>(plane.GetRow(y)[x] * 2);
    }
};

// The picture on a canvas twice its size, in the middle.
struct Grow
{
    static void Run(FramePtr& frame)
    {
        const auto info = frame->GetFrameInfo();
        // Puts a new frame in the caller's pointer instead of writing the old one, so an 8 by 6
        // picture leaves as 16 by 12. The reset test needs this change of size.
        frame = MakeFilled(frame->GetPixelFormat(), info.width * 2, info.height * 2, 0);
    }
};

// Adds one and counts its runs.
struct Count
{
    // Counts for the whole process and is not set back between tests. The test that expects a
    // count of 1 relies on being the only one that runs this effect.
    static inline int runs = 0;
    static void Run(FramePtr& frame)
    {
        ++runs;
        AddToBytes<1>::Run(frame);
    }
};

// A selection mask of the picture's size: the three left columns selected.
struct ToMask
{
    static void Run(FramePtr& frame)
    {
        const auto info = frame->GetFrameInfo();
        // The result has one grey byte per pixel whatever the source format was: 128 in columns 0
        // to 2 and 0 from column 3 on.
        frame = MakeFrame(PIX_FMT_GRAY8, info.width, info.height,
                          [](std::uint32_t x, std::uint32_t, std::uint32_t) { return x < 3 ? 128 : 0; });
    }
};

// A pass-through effect under an implementation of its own; its helper keeps the apply mode.
class ToMaskSettings : public EffectSettingsOneInput<Proc::SettingsEffectEmpty, ToMaskSettings>
{
public:
    // The implementation name selects among the effects registered for one class id. It must equal
    // the name used in the mask test's registration, or the step would not reach ToMask.
    ToMaskSettings() { SetImplName("ENGINE_TEST_MASK"); }
};

using CountSettings = TestEffectSettings<106, 0>;

using AddOneSettings = TestEffectSettings<101, 0>;
using DoubleSettings = TestEffectSettings<102, 0>;
using SlowSettings = TestEffectSettings<103, 0>;
using FailSettings = TestEffectSettings<104, 0>;
using GrowSettings = TestEffectSettings<105, 0>;

// Safe to call from each SetUp, since the static's initializer runs only the first time. The ids
// 101 to 106 must stay in step with the settings aliases above.
void RegisterTestEffects()
{
    static const bool registered = [] {
        Registry().RegisterOneInputVideoEffect(TestProcSettings<101>::CLASS_ID, "ADD",
                                               &OneInputTestEffect<AddToBytes<1>>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<102>::CLASS_ID, "DOUBLE",
                                               &OneInputTestEffect<Double>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<103>::CLASS_ID, "SLOW", &SlowEffect::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<104>::CLASS_ID, "FAIL", &OneInputTestEffect<Fail>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<105>::CLASS_ID, "GROW", &OneInputTestEffect<Grow>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<106>::CLASS_ID, "COUNT",
                                               &OneInputTestEffect<Count>::Create, 0);
        return true;
    }();
    (void)registered;
}

// Builds new settings of type S and sets the two helper values that decide where the result goes
// and whether it replaces the current step. By default it is a plain effect stored as a new step.
template <class S>
IEffectSettings::Ptr Effect(std::int32_t applyMode = 0, bool undoSet = false)
{
    IEffectSettings::Ptr effect(new S);
    effect->HelperSetting().applyMode = applyMode;
    effect->HelperSetting().undoSet = undoSet;
    return effect;
}

IEffectSettings::Ptr Flip(bool vertical, bool horizontal)
{
    return FlipSettings::Create(Proc::SettingsEffectFlip(vertical, horizontal));
}

// Plane 0 of an RGB24 picture mirrored left to right and/or top to bottom.
std::vector<std::uint8_t> Mirrored(const FramePtr& frame, bool vertical, bool horizontal)
{
    const auto info = frame->GetFrameInfo();
    // Reads from the source and writes to a copy; in a single buffer the second half of a row
    // would read pixels already overwritten. With a width of 4 and a horizontal flip, column 0
    // takes column 3. The three bytes of a pixel keep their order.
    FramePtr result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    for (std::uint32_t y = 0; y < info.height; ++y)
        for (std::uint32_t x = 0; x < info.width; ++x)
            for (std::uint32_t b = 0; b < 3; ++b)
                result->GetPlane(0).GetRow(y)[x * 3 + b] =
                    ByteAt(frame, horizontal ? info.width - 1 - x : x, vertical ? info.height - 1 - y : y, b);
    return Pixels(result);
}

// Gives the bytes expected after a per-byte effect. The function works on int and the cast then
// keeps the low eight bits, so 255 + 1 becomes 0, as it does in the effects themselves.
std::vector<std::uint8_t> Mapped(const FramePtr& frame, const std::function<int(int)>& map)
{
    std::vector<std::uint8_t> bytes = Pixels(frame);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(map(byte));
    return bytes;
}

// Collects the warnings logged while the object lives, by adding itself as a sink on construction
// and removing itself on destruction. Messages can come from the engine's worker threads as well
// as from the test, so the list is guarded by a mutex.
class LogLines final : public google::LogSink
{
public:
    LogLines() { google::AddLogSink(this); }
    ~LogLines() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (severity == google::GLOG_WARNING)
            m_warnings.emplace_back(message, length);
    }
    int CountStartingWith(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        // rfind with a start position of 0 can match only at the very beginning, so a line that
        // has the prefix further on is not counted.
        for (const auto& line : m_warnings)
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_warnings;
};

class PicCoreEngine : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterTestEffects();
        // The flags are static and shared by all tests. A release left set by an earlier test
        // would let the slow effect end at once, and an old started flag would end the wait below
        // too early.
        Slow::started = false;
        Slow::release = false;
        Slow::stopped = false;
    }

    // Polls until the slow effect reports that it is running, for at most 20 seconds, so that a
    // run that never begins fails the test instead of hanging it. The assertion leaves only this
    // helper; the calling test goes on.
    void WaitUntilSlowStarted()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Slow::started && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(Slow::started);
    }
};
}

TEST_F(PicCoreEngine, AGivenPictureIsOpenedAsItsOwnCopy)
{
    for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGRA})
    {
        SCOPED_TRACE(format);
        const FramePtr picture = Picture(format);
        Open(picture);
        const FramePtr original = engine->GetVideoOriginal();
        EXPECT_EQ(original->GetPixelFormat(), format);
        EXPECT_EQ(Pixels(original), Pixels(picture));
        // Equal pixels at a different address show that the engine made its own copy, so later
        // changes to the caller's frame do not reach the stored original.
        EXPECT_NE(original->GetPlane(0).GetRow(0), picture->GetPlane(0).GetRow(0));
        EXPECT_EQ(engine->GetCurrentIndex(), 0u);
        EXPECT_FALSE(engine->IsUndoEnabled());
        TearDown();
    }
}

TEST_F(PicCoreEngine, ASynchronousFlipIsOneStepThatUndoAndRedoGiveBackExactly)
{
    const FramePtr picture = Picture();
    Open(picture);
    // The counters are set to zero after opening, so that only events of the flip itself are
    // counted.
    handlers.frameEvents = 0;
    handlers.plainFrameEvents = 0;

    engine->ApplyEffect(Step({Flip(false, true)}), {});

    // The recorded values are how the run ended: 2 after a finished run, 3 after a stopped one and
    // 4 after a failed one. Seeing the value already here shows that the request waited for it.
    EXPECT_EQ(controller->Completions(), std::vector<int>{2}) << "the request returns after the completion";
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
    const std::vector<std::uint8_t> flipped = Mirrored(picture, false, true);
    EXPECT_EQ(Pixels(engine->GetVideo()), flipped);
    EXPECT_EQ(handlers.plainFrameEvents, 1) << "one frame event for the run";
    EXPECT_TRUE(handlers.throwNames.empty());

    engine->Undo();
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    engine->Redo();
    EXPECT_EQ(Pixels(engine->GetVideo()), flipped);
}

TEST_F(PicCoreEngine, AStoppedRunStoresNothingAndLeavesNoStopForTheNextEffects)
{
    const FramePtr picture = Picture();
    Open(picture);
    LogLines log;

    // With false as the second argument the request returns while the step is still running, which
    // is what allows the test to stop it.
    engine->ApplyEffect(Step({Effect<SlowSettings>()}, false), {});
    WaitUntilSlowStarted();
    controller->Stop();

    EXPECT_EQ(controller->Completions(1), std::vector<int>{3});
    EXPECT_EQ(log.CountStartingWith("Process stopped "), 1);
    EXPECT_EQ(engine->GetCurrentIndex(), 0u);

    // The painters' effects run on the caller's thread after the stop.
    IPhotoCoreDrawer::IDataVideoList frames{picture->Copy(Proc::IDataVideo::COPY_DEEP)};
    SettingsCore twoEffects = Step({Effect<AddOneSettings>(), Effect<DoubleSettings>()});
    engine->ApplyEffect(frames, twoEffects, IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
    // Had the stop still been pending, one or both effects would have been cut short. Adding comes
    // first: 10 becomes 11 and then 22.
    EXPECT_EQ(Pixels(frames[0]), Mapped(picture, [](int v) { return (v + 1) * 2; }));

    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    // The controller keeps its list over all runs, so the stopped run's 3 is followed by the new
    // run's 2.
    EXPECT_EQ(controller->Completions(2), (std::vector<int>{3, 2}));
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
}

TEST_F(PicCoreEngine, AFailingEffectIsReportedOnceUnderItsStatisticNameOrTheTool)
{
    struct Case
    {
        std::string statisticName;
        IToolsId::Value tool;
        std::string expected;
    };
    // The first case expects the dollar signs to be dropped from the reported name. The second has
    // no statistic name, so the name of the current tool is reported instead.
    for (const Case& c : {Case{"MY$STEP$", IToolsId::EFFECTS, "MYSTEP"}, Case{"", IToolsId::ROTATE, "ROTATE"}})
    {
        SCOPED_TRACE(c.expected);
        // A new controller for each case, because the list of completion values would otherwise
        // still hold the previous case's failure.
        controller = new RecordingController;
        Open();
        engine->SetCurrentTool(c.tool);
        handlers.frameEvents = 0;
        handlers.throwNames.clear();
        // The first effect succeeds before the second fails, so the index check below also shows
        // that the half-finished result is thrown away.
        SettingsCore step = Step({Effect<AddOneSettings>(), Effect<FailSettings>()});
        step.effects.statisticSettings.name = c.statisticName;

        engine->ApplyEffect(step, {});

        EXPECT_EQ(controller->Completions(), std::vector<int>{4});
        EXPECT_EQ(handlers.throwNames, std::vector<std::string>{c.expected});
        EXPECT_EQ(handlers.frameEvents, 2) << "one from the worker, one from the control thread";
        EXPECT_EQ(engine->GetCurrentIndex(), 0u) << "a failed step stores nothing";
        EXPECT_FALSE(engine->IsUndoEnabled());
        TearDown();
    }
}

TEST_F(PicCoreEngine, ARequestWhileAStepRunsChangesNothing)
{
    const FramePtr picture = Picture();
    Open(picture);
    LogLines log;

    // Two requests in quick succession: only the first runs.
    engine->ApplyEffect(Step({Effect<SlowSettings>()}, false), {});
    // This request may arrive before the slow effect has even begun, so the engine must count as
    // busy from the moment it accepts a step.
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}, false), {});
    WaitUntilSlowStarted();
    // Made in the waiting form on purpose. It has to return at once, because the slow effect is
    // released only on the next line and a request that waited for it would never come back.
    engine->ApplyEffect(Step({Effect<DoubleSettings>()}), {});
    Slow::release = true;

    EXPECT_EQ(controller->Completions(1), std::vector<int>{2});
    // Gives a request that was queued instead of dropped the time to run and show up as a second
    // completion value.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(controller->Completions(), std::vector<int>{2});
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
    // The slow effect leaves the pixels as they are, so any difference would come from one of the
    // two dropped steps.
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    EXPECT_EQ(log.CountStartingWith("Editing step dropped"), 2);
}

TEST_F(PicCoreEngine, TheEffectsOfAStepRunInPriorityOrderEachOnce)
{
    const FramePtr picture = Picture();
    struct Case
    {
        const char* name;
        std::function<std::vector<IEffectSettings::Ptr>()> effects;
        std::map<std::string, int> priorities;
        std::function<std::vector<std::uint8_t>()> expected;
    };
    // A lower priority runs earlier, and an effect missing from the map comes after one with -1.
    // For a byte of 10, list order gives (10 + 1) * 2 = 22, while doubling first gives 21. The
    // last case has two effects sharing one priority entry; both must run, so the picture ends up
    // mirrored both ways.
    const std::vector<Case> cases{
        {"list order without priorities", [] { return std::vector{Effect<AddOneSettings>(), Effect<DoubleSettings>()}; },
         {}, [&] { return Mapped(picture, [](int v) { return (v + 1) * 2; }); }},
        {"priorities sort all of them", [] { return std::vector{Effect<AddOneSettings>(), Effect<DoubleSettings>()}; },
         {{TestProcSettings<102>::CLASS_ID, -1}}, [&] { return Mapped(picture, [](int v) { return v * 2 + 1; }); }},
        {"two effects of one class", [] { return std::vector{Flip(true, false), Flip(false, true)}; },
         {{Proc::SettingsEffectFlip::CLASS_ID, 1}}, [&] { return Mirrored(picture, true, true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(picture);
        engine->ApplyEffect(Step(c.effects()), c.priorities);
        EXPECT_EQ(engine->GetCurrentIndex(), 1u);
        EXPECT_EQ(Pixels(engine->GetVideo()), c.expected());
        TearDown();
    }
}

TEST_F(PicCoreEngine, UndoSetReplacesTheCurrentStep)
{
    const FramePtr picture = Picture();
    Open(picture);
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    // With undoSet the step still works on the current picture, hence v + 2, but takes the place
    // of the current entry. The index stays at 1 and a single undo goes back to the original.
    engine->ApplyEffect(Step({Effect<AddOneSettings>(0, true)}), {});
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return v + 2; }));
    engine->Undo();
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
}

TEST_F(PicCoreEngine, RepeatingAStepOnTheSameSourceStoresItsEarlierResult)
{
    const FramePtr picture = Picture();
    Open(picture);
    SettingsCore step = Step({Effect<CountSettings>()});
    // Ties the step to the picture at index 0. Both requests therefore start from the original,
    // and the second gives v + 1 again instead of v + 2.
    step.effects.package.packageIndex = 0;
    engine->ApplyEffect(step, {});
    engine->ApplyEffect(step, {});
    EXPECT_EQ(Count::runs, 1) << "the second request takes the stored result";
    // Taking the earlier result saves the computation but not the history entry: the repeated step
    // is stored as one of its own.
    EXPECT_EQ(engine->GetCurrentIndex(), 2u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return v + 1; }));
}

TEST_F(PicCoreEngine, DestroyingTheEngineMidRunStopsAndJoinsTheRun)
{
    Open();
    engine->ApplyEffect(Step({Effect<SlowSettings>()}, false), {});
    WaitUntilSlowStarted();
    const auto start = std::chrono::steady_clock::now();
    // Nothing releases the slow effect here, so only a stop can end it. The time limit below
    // catches an engine that waits for the effect to finish by itself.
    TearDown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The value is there as soon as the engine is gone, which shows that its end waited for the
    // run to report.
    EXPECT_EQ(controller->Completions(), std::vector<int>{3});
}

TEST_F(PicCoreEngine, AnEngineReleasedRightAfterARequestStopsTheRun)
{
    Open();
    engine->ApplyEffect(Step({Effect<SlowSettings>()}, false), {});
    // There is no wait for the slow effect beforehand, so the stop may arrive before the effect,
    // during it, or between the thread's start and the effect. Each of these must end as a stopped
    // run.
    TearDown();
    // The stop reached the run whether or not its effect had begun: it did not run to its end.
    EXPECT_TRUE(!Slow::started || Slow::stopped);
    EXPECT_EQ(controller->Completions(1), std::vector<int>{3});
}

TEST_F(PicCoreEngine, AnEngineReleasedByAHandlerOfItsRunEndsWithTheRun)
{
    // The completion value's handler releases the engine, on the thread that carries the run.
    class Releasing final : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                            public RefCounted<Core::IProgressController>
    {
    public:
        explicit Releasing(std::function<void()> release) : m_release(std::move(release)) {}
        void Notify(NotifyEvent event) override
        {
            if (event == NotifyStarted)
                return;
            // Called without the lock, on the thread that carries the run. An engine that tried to
            // join its run from here would wait for itself. The flag is set only afterwards, so
            // the waiting test sees the engine already gone.
            m_release();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
            m_changed.notify_all();
        }
        void SetMaximum(long long) override {}
        void SetProgress(long long) override {}
        void IncProgress(long long) override {}
        bool CheckForStop() const override { return false; }
        bool Released()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is checked before waiting, so a release that happened earlier is not
            // missed. After 20 seconds the wait gives up and returns false.
            return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_released; });
        }

    private:
        std::function<void()> m_release;
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_released = false;
    };

    const FramePtr picture = Picture();
    Open(picture);
    // The test keeps its own reference because the engine gives up its reference when it is
    // destroyed, while the handler is still running and the flag is still to be read.
    const boost::intrusive_ptr<Releasing> releasing(new Releasing([this] { TearDown(); }));
    engine->SetProgressController(releasing);
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}, false), {});
    ASSERT_TRUE(releasing->Released());
    EXPECT_FALSE(engine);

    // A new engine runs its steps as ever.
    Open(picture);
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return (v + 1) & 0xFF; }));
}

TEST_F(PicCoreEngine, AStepWhoseThreadCannotStartIsRefusedAndLeavesTheEngineFree)
{
    const FramePtr picture = Picture();
    Open(picture);
    {
        // Threads fail to start only while this object lives; the block ends its life before the
        // step that has to succeed.
        const ThreadsCannotStart noThreads;
        // The two entry points report the refusal differently: TryApplyEffect returns false, while
        // ApplyEffect returns nothing and must not let an exception out.
        EXPECT_FALSE(dynamic_cast<IEffectRequester&>(*engine).TryApplyEffect(Step({Effect<AddOneSettings>()}), {}));
        EXPECT_NO_THROW(engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {}));
    }
    EXPECT_EQ(engine->GetCurrentIndex(), 0u);

    // The refused steps gave the engine back: the next one runs.
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    // A single value is expected, so the two refused steps have not reported any completion of
    // their own.
    EXPECT_EQ(controller->Completions(1), std::vector<int>{2});
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return v + 1; }));
}

TEST_F(PicCoreEngine, AThreadGivenTheIdOfAnEndedRunsThreadHasItsStepApplied)
{
    const FramePtr picture = Picture();
    Open(picture);
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    ASSERT_EQ(controller->Completions(1), std::vector<int>{2});
    // Taken from the thread that delivered the completion value, so it is the id to look for in
    // the threads started below.
    const std::thread::id ended = controller->CompletionThread();

    // The system hands the id of a joined thread to one started after it.
    bool requested = false;
    // Starts up to 100 threads, one after another. Each is joined before the next, which frees its
    // id for reuse and makes it sound to read the flag without a lock. A thread with a different
    // id does nothing.
    for (int i = 0; i < 100 && !requested; ++i)
        std::thread([&] {
            if (std::this_thread::get_id() != ended)
                return;
            requested = true;
            // Called under the ended run's id. An engine that still took this id for its own run
            // would mistake the caller for its worker and not treat this as an ordinary new
            // request.
            engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
        }).join();
    ASSERT_TRUE(requested) << "no new thread was given the ended run's id";
    EXPECT_EQ(controller->Completions(2), (std::vector<int>{2, 2}));
    EXPECT_EQ(engine->GetCurrentIndex(), 2u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return v + 2; }));
}

TEST_F(PicCoreEngine, AStrokeDuringARunningStepIsStoredAfterItAsAnUndoEntryOfItsOwn)
{
    const FramePtr picture = Picture(PIX_FMT_RGB24, 60, 40);
    Open(picture);
    SettingsBrush brush;
    brush.size = 3;
    engine->SetBrush(brush);
    // The slow effect holds the step open until it is released, and the one after it changes the
    // pixels, so the step has a result that can be told from the original.
    engine->ApplyEffect(Step({Effect<SlowSettings>(), Effect<AddOneSettings>()}, false), {});
    WaitUntilSlowStarted();

    // The user selects meanwhile: the painter reads the storage as it is made and writes it as it
    // stores, while the step's worker holds its undo entry open and stores the step's picture.
    auto stroke = std::async(std::launch::async, [this] {
        engine->PaintInit(new SettingsPainterSelBrush, nullptr);
        engine->PaintStart(10, 20);
        engine->Paint(30, 20);
        return engine->PaintStop(50, 20, false);
    });
    // A stroke that does not wait for the step has ended by now; one that waits has not.
    stroke.wait_for(std::chrono::milliseconds(300));
    Slow::release = true;
    ASSERT_TRUE(stroke.get());
    EXPECT_EQ(controller->Completions(1), std::vector<int>{2});

    const auto added = Mapped(picture, [](int v) { return v + 1; });
    // The point (30, 20) lies in the middle of the line from (10, 20) to (50, 20), so the mask is
    // set there only if the stroke was stored. No mask at all also counts as not selected.
    const auto selected = [this] {
        const FramePtr mask = engine->GetMask();
        return mask && ByteAt(mask, 30, 20) != 0;
    };
    EXPECT_EQ(Pixels(engine->GetVideo()), added);
    EXPECT_TRUE(selected()) << "the stroke's selection is kept";
    // The stroke must be the newest entry, though it began while the step was running. The first
    // undo takes away only the selection, the second the step's pixels.
    engine->Undo();
    EXPECT_FALSE(selected()) << "the stroke is undone on its own";
    EXPECT_EQ(Pixels(engine->GetVideo()), added) << "the step stays";
    engine->Undo();
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    EXPECT_TRUE(handlers.throwNames.empty());
}

TEST_F(PicCoreEngine, TheStatisticCountsStepsAndComputedPictures)
{
    Open();
    // Reads the two counters as a pair: the outer count is that of the steps, the nested one that
    // of the computed pictures. Both times are expected to be 0 on each call.
    const auto counts = [this] {
        const Core::Property statistic = static_cast<PhotoCoreImpl&>(*engine).GetStatistic();
        EXPECT_EQ(statistic.GetName(), "GetStatistic");
        EXPECT_EQ(statistic["time"].GetInt64(), 0);
        EXPECT_EQ(statistic["GetStatistic"]["time"].GetInt64(), 0);
        return std::make_pair(statistic["count"].GetInt64(), statistic["GetStatistic"]["count"].GetInt64());
    };
    EXPECT_EQ(counts(), std::make_pair(std::int64_t(0), std::int64_t(0)));
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    engine->GetVideo();
    const auto [steps, pictures] = counts();
    EXPECT_EQ(steps, 1);
    // Only a lower bound is given, since the step itself may have had pictures computed before the
    // test asks for one.
    EXPECT_GE(pictures, 1);
}

TEST_F(PicCoreEngine, AnEngineLogsItsStatisticAsItEnds)
{
    // Keeps messages of every severity, unlike the collector above. The text is read without the
    // lock, which is sound because the sink has been removed by then.
    class Lines final : public google::LogSink
    {
    public:
        void send(google::LogSeverity, const char*, const char*, int, const struct ::tm*, const char* message,
                  size_t length) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            text.emplace_back(message, length);
        }
        std::mutex mutex;
        std::vector<std::string> text;
    } lines;
    Open();
    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    // Has to be read before the engine is destroyed. No step or picture is requested in between,
    // so the logged statistic should be the same.
    const Core::Property expected = static_cast<PhotoCoreImpl&>(*engine).GetStatistic();
    const int verbosity = FLAGS_v;
    // The verbosity is a global of the logging library. It is raised only around the destruction
    // and then put back, so that other tests do not log more than they should.
    FLAGS_v = 30;
    google::AddLogSink(&lines);
    engine.reset();
    google::RemoveLogSink(&lines);
    FLAGS_v = verbosity;
    const std::string statistic = Core::PropertySerializer::ToJson(expected, true);
    // Compares whole messages, so the logged text must match this serialization character for
    // character and appear exactly once.
    EXPECT_EQ(std::count(lines.text.begin(), lines.text.end(), statistic), 1) << statistic;
}

TEST_F(PicCoreEngine, AResetToASmallerPictureCropsTheShapesInOneUndoStep)
{
    Open(Picture(PIX_FMT_RGB24, 8, 6));
    engine->ApplyEffect(Step({Effect<GrowSettings>()}), {});
    ASSERT_EQ(engine->GetVideo()->GetFrameInfo().width, 16u);
    RectangleInfo rectangle(IToolsId::SHAPE_FRAME);
    // The position is relative to the picture. On the enlarged 16 by 12 picture it is the point
    // (4, 9).
    rectangle.GetPosition() = PositionType(0.25, 0.75, 0.0, false);
    engine->SetShape(ShapeInfo(rectangle), nullptr);

    ResetSettings toOriginal;
    // Index 0 is the picture as it was opened, 8 by 6. The crop from 16 by 12 is centred, so it
    // takes (16 - 8) / 2 = 4 columns from the left and (12 - 6) / 2 = 3 rows from the top, the
    // offsets in the formulas below.
    toOriginal.stepIndex = 0;
    engine->Reset(toOriginal);

    EXPECT_EQ(engine->GetVideo()->GetFrameInfo().width, 8u);
    const auto shapes = engine->GetShapeActiveItems(ShapeType(2047));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes[0].GetImpl().GetPosition().GetX(), 0.0);  // (16 * 0.25 - 4) / 8
    EXPECT_DOUBLE_EQ(shapes[0].GetImpl().GetPosition().GetY(), 1.0);  // (12 * 0.75 - 3) / 6
    EXPECT_TRUE(handlers.throwNames.empty());

    // One undo has to bring back both the larger picture and the old shape position. If the two
    // were stored as separate entries, one of these checks would fail.
    engine->Undo();
    EXPECT_EQ(engine->GetVideo()->GetFrameInfo().width, 16u);
    EXPECT_DOUBLE_EQ(engine->GetShapeActiveItems(ShapeType(2047))[0].GetImpl().GetPosition().GetX(), 0.25);
}

TEST_F(PicCoreEngine, TheTileEffectRunsEachCellAndAnEmptyGridFailsTheStep)
{
    const FramePtr picture = Picture();
    Open(picture);
    TileSettings one(1, 1);
    // Each cell holds a list of effects of its own. With a grid of 1 by 1 the only cell covers the
    // whole picture, so the result must equal that of the plain effect.
    one.At(0, 0).push_back(Effect<AddOneSettings>());
    engine->ApplyEffect(Step({IEffectSettings::Ptr(new TileSettings(one))}), {});
    EXPECT_EQ(controller->Completions(), std::vector<int>{2});
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, [](int v) { return v + 1; }));

    // A grid without cells must fail the step and not pass as one with nothing to do: the
    // completion value is 4 and the index stays at the earlier step.
    engine->ApplyEffect(Step({IEffectSettings::Ptr(new TileSettings(0, 0))}), {});
    EXPECT_EQ(controller->Completions(), (std::vector<int>{2, 4}));
    ASSERT_EQ(handlers.throwExceptions.size(), 1u);
    // The handler keeps the exception as a stored pointer, so it is thrown again here to check its
    // type.
    EXPECT_THROW(boost::rethrow_exception(handlers.throwExceptions[0]), PhotoCoreException);
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
}

TEST_F(PicCoreEngine, ASkippedEffectLetsTheOthersRunAndAStepIsStoredOnlyWhenOneRan)
{
    // A crop of the whole picture is skipped: its helper marks it so.
    const FramePtr picture = Picture(PIX_FMT_RGB24, 8, 6);
    // The size must match the 8 by 6 picture exactly; a smaller crop would really run and would
    // change the result.
    const auto wholeCrop = [] { return CropSettings::Create(Proc::SettingsEffectCrop(0, 0, 8, 6)); };
    struct Case
    {
        const char* name;
        std::function<std::vector<IEffectSettings::Ptr>()> effects;
        Index expectedIndex;
        std::function<int(int)> expected;
    };
    // A skipped effect neither ends the step nor blocks the effects around it. When all are
    // skipped the run still completes with 2, but the index stays 0, so no empty undo entry is
    // made.
    const std::vector<Case> cases{
        {"skipped first", [&] { return std::vector{wholeCrop(), Effect<DoubleSettings>()}; }, 1,
         [](int v) { return v * 2; }},
        {"skipped last", [&] { return std::vector{Effect<DoubleSettings>(), wholeCrop()}; }, 1,
         [](int v) { return v * 2; }},
        {"all skipped", [&] { return std::vector{wholeCrop()}; }, 0, [](int v) { return v; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        controller = new RecordingController;
        Open(picture);
        engine->ApplyEffect(Step(c.effects()), {});
        EXPECT_EQ(controller->Completions(), std::vector<int>{2});
        EXPECT_EQ(engine->GetCurrentIndex(), c.expectedIndex);
        EXPECT_EQ(Pixels(engine->GetVideo()), Mapped(picture, c.expected));
        EXPECT_TRUE(handlers.throwNames.empty());
        TearDown();
    }
}

TEST_F(PicCoreEngine, AMaskResultBecomesTheSelectionMaskAndNoFrameStep)
{
    // A pass-through effect whose helper keeps the apply mode the settings ask for.
    static const bool registered = [] {
        // Adds a second implementation under the class id of an existing effect. The static keeps
        // this to one registration per process.
        Registry().RegisterOneInputVideoEffect(Proc::SettingsEffectEmpty::CLASS_ID, "ENGINE_TEST_MASK",
                                               &OneInputTestEffect<ToMask>::Create, 0);
        return true;
    }();
    (void)registered;
    const FramePtr picture = Picture();
    Open(picture);
    const Index masksBefore = engine->GetCurrentMaskIndex();
    IEffectSettings::Ptr toMask(new ToMaskSettings);
    // Sends the result to the selection mask instead of the picture history, which is why the
    // frame index below stays 0 while the mask index changes.
    toMask->HelperSetting().applyMode = HelperSettings::APPLY_TO_MASK;

    engine->ApplyEffect(Step({toMask}), {});

    EXPECT_TRUE(handlers.throwNames.empty());
    EXPECT_EQ(engine->GetCurrentIndex(), 0u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    EXPECT_NE(engine->GetCurrentMaskIndex(), masksBefore);
    const FramePtr mask = engine->GetMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetPixelFormat(), PIX_FMT_GRAY8) << "a mask is not passed through the storing conversion";
    FramePtr expected = picture;
    // Run only points this variable to a new frame, so the picture it was copied from is not
    // altered.
    ToMask::Run(expected);
    EXPECT_EQ(Pixels(mask), Pixels(expected));
}

TEST_F(PicCoreEngine, AStepThatFailsAfterStoringPartOfItselfLeavesNothingBehind)
{
    const FramePtr picture = Picture(PIX_FMT_RGB24, 8, 6);
    Open(picture);
    engine->SetDrawableFrameInfo(picture->GetFrameInfo());
    RectangleInfo rectangle(IToolsId::SHAPE_FRAME);
    rectangle.GetPosition() = PositionType(0.25, 0.75, 0.0, false);
    engine->SetShape(ShapeInfo(rectangle), nullptr);

    // The quarter turn turns the stored shapes as it runs; the failure comes after it.
    engine->ApplyEffect(Step({TransposeSettings::Create(Proc::SettingsEffectTranspose(1)), Effect<FailSettings>()}), {});

    EXPECT_EQ(controller->Completions(), std::vector<int>{4});
    EXPECT_EQ(engine->GetCurrentIndex(), 0u);
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    const auto shapes = engine->GetShapeActiveItems(ShapeType(2047));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes[0].GetImpl().GetPosition().GetX(), 0.25);
    EXPECT_DOUBLE_EQ(shapes[0].GetImpl().GetPosition().GetY(), 0.75);
    // The abandoned step must not remain as something to redo either, or the user could bring back
    // the half-done state.
    EXPECT_FALSE(engine->IsRedoEnabled());

    // The one undo step left is the shape's own.
    engine->Undo();
    EXPECT_TRUE(engine->GetShapeActiveItems(ShapeType(2047)).empty());
    EXPECT_FALSE(engine->IsUndoEnabled());
}

TEST_F(PicCoreEngine, WithoutAProgressControllerStepsStillRunAndStop)
{
    const FramePtr picture = Picture();
    Open(picture);
    // From here on the engine has no one to report progress to, and no controller through which a
    // stop could be asked for.
    engine->SetProgressController(nullptr);

    engine->ApplyEffect(Step({Effect<AddOneSettings>()}), {});
    EXPECT_EQ(engine->GetCurrentIndex(), 1u);
    EXPECT_TRUE(controller->Completions().empty()) << "the controller put aside hears nothing";

    // The slow effect is not released, so the engine's own stop on destruction has to end it even
    // without a controller.
    engine->ApplyEffect(Step({Effect<SlowSettings>()}, false), {});
    WaitUntilSlowStarted();
    const auto start = std::chrono::steady_clock::now();
    TearDown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
