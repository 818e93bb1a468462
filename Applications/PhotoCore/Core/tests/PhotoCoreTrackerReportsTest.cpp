// The file-saved parameters, the parameters of error reports and the events an application
// sends once through the engine to every statistics handler.

#include "StatisticsTestSupport.h"
#include "../../CoreSettings/tests/LogCapture.h"

#include <Korvel/PhotoCore/PhotoCoreTracker.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/SettingsEffectCrop.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace StatisticsTest;

namespace
{
using BrightenSettings = TestEffectSettings<301, 0>;

void RegisterTestEffects()
{
    // `SetUp` runs for each test, but the static initialiser runs once per process, so the effect
    // is registered a single time.
    static const bool registered = [] {
        Core::CoreManager::Instance().GetEffectRegistry().RegisterOneInputVideoEffect(
            TestProcSettings<301>::CLASS_ID, "BRIGHTEN", &OneInputTestEffect<AddToBytes<1>>::Create, 0);
        return true;
    }();
    (void)registered;
}

// A waited-for editing step of one effect under the statistic event name.
SettingsCore Step(const IEffectSettings::Ptr& effect, const std::string& statisticName)
{
    SettingsCore core;
    core.effects.effects.push_back(effect);
    core.effects.statisticSettings.name = statisticName;
    // The tests read the current index right after `ApplyEffect`, which needs the step to be
    // finished by then.
    core.effects.wait = true;
    return core;
}

template <class Shape>
void AddShape(const IPhotoCore::Ptr& engine, bool visible = true)
{
    Shape shape(IToolsId::NONE);
    shape.SetVisible(visible);
    // Each call makes one undo step; the undo count in the first test relies on it.
    engine->SetShape(ShapeInfo(shape), nullptr);
}

class PicCoreStatisticsReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = OpenEngine(folder, &statistics);
        RegisterTestEffects();
    }

    // Takes the map by value, so a test can pass entries that are already filled in and look at
    // the merged result.
    Params SaveParams(Params params = {})
    {
        engine->GetTrackerEngine().FillSaveStatParams(params);
        return params;
    }

    // Members are destroyed in reverse order: the engine goes first, while the handler and the
    // folder it was opened with still exist.
    TemporaryFolder folder;
    RecordingHandler statistics;
    IPhotoCore::Ptr engine;
};

TEST_F(PicCoreStatisticsReports, TheFileSavedEventTellsWhatTheEditAdded)
{
    // A fresh picture gives all eight keys, each "NO", rather than an empty map.
    EXPECT_EQ(SaveParams(), (Params{{"ADDED_ARROWS", "NO"},
                                    {"ADDED_LINES", "NO"},
                                    {"ADDED_FRAMES", "NO"},
                                    {"ADDED_HIGHLIGHTERS", "NO"},
                                    {"ADDED_TEXTS", "NO"},
                                    {"EDITED", "NO"},
                                    {"CROPPED", "NO"},
                                    {"ACT_AFTER_SELECT", "NO"}}));

    engine->ApplyEffect(Step(CropSettings::Create(Proc::SettingsEffectCrop(1, 1, 4, 3)), Proc::SettingsEffectCrop::CLASS_ID),
                        {});
    ASSERT_EQ(engine->GetCurrentIndex(), 1u) << "the crop is stored";
    // A brighten effect under the copy-paste name: the flag follows the statistic name of the
    // step, whatever the effect does.
    engine->ApplyEffect(Step(new BrightenSettings, "COPYPASTE_APPLIED"), {});
    ASSERT_EQ(engine->GetCurrentIndex(), 2u) << "the copy-paste step is stored";
    AddShape<ArrowInfo>(engine);
    AddShape<TextInfo>(engine);
    // The hidden line and the ellipse are there for their "NO": the first isn't visible, and the
    // second isn't counted among the frames.
    AddShape<LineInfo>(engine, false);
    AddShape<EllipseInfo>(engine);

    EXPECT_EQ(SaveParams(), (Params{{"ADDED_ARROWS", "YES"},
                                    {"ADDED_LINES", "NO"},
                                    {"ADDED_FRAMES", "NO"},
                                    {"ADDED_HIGHLIGHTERS", "NO"},
                                    {"ADDED_TEXTS", "YES"},
                                    {"EDITED", "YES"},
                                    {"CROPPED", "YES"},
                                    {"ACT_AFTER_SELECT", "YES"}}));

    // The caller's values stay.
    const Params withCallers = SaveParams({{"EDITED", "caller"}, {"RESULT", "SUCCESS"}});
    EXPECT_EQ(withCallers.at("EDITED"), "caller");
    EXPECT_EQ(withCallers.at("RESULT"), "SUCCESS");
    EXPECT_EQ(withCallers.at("CROPPED"), "YES");

    // Only the steps up to the current one count.
    for (int shapesAndCopyPaste = 0; shapesAndCopyPaste < 5; ++shapesAndCopyPaste)
        engine->Undo();
    // Two effect steps and four shapes lead to index 6; five undos go back to 1, the crop.
    ASSERT_EQ(engine->GetCurrentIndex(), 1u);
    const Params afterUndo = SaveParams();
    EXPECT_EQ(afterUndo.at("CROPPED"), "YES");
    // The copy-paste was step 2, now beyond the current index, while the crop at step 1 still
    // counts.
    EXPECT_EQ(afterUndo.at("ACT_AFTER_SELECT"), "NO");
    EXPECT_EQ(afterUndo.at("ADDED_ARROWS"), "NO");
}

TEST_F(PicCoreStatisticsReports, ErrorReportsCarryTheFileAndThePictureSize)
{
    // The sizes are decimal text, and no "ERROR" key appears when nothing fails.
    EXPECT_EQ(engine->GetTrackerEngine().GetProgramErrorParams(),
              (Params{{"FILE_NAME", "/pictures/holiday.jpg"}, {"WIDTH", "8"}, {"HEIGHT", "6"}}));
}

// Frame information that cannot be read.
class FailingFrames final : public IPhotoCoreVideoInfoProvider
{
public:
    explicit FailingFrames(std::function<void()> fail) : m_fail(std::move(fail)) {}
    Conf::FrameInfo GetVideoInfo(Index) const override
    {
        m_fail();
        // Reached just when the given function returns; it satisfies the return type.
        return Conf::FrameInfo{1, 1, 1, 1};
    }

private:
    std::function<void()> m_fail;
};

TEST_F(PicCoreStatisticsReports, AFailureWhileGatheringIsReportedInTheParametersAndLoggedOnce)
{
    struct Case
    {
        std::function<void()> fail;
        std::string message;
    };
    // One case for each way out of `FailureMessage`: a described library exception, one without a
    // description, a standard exception, and a thrown value that is neither.
    const std::vector<Case> cases{
        {[] { throw Korvel::Exception("the frame store is gone"); }, "the frame store is gone"},
        {[] { throw Korvel::Exception(); }, "unknown error"},
        {[] { throw std::runtime_error("no current frame"); }, "no current frame"},
        {[] { throw 7; }, "unknown error"},
    };
    // Left empty, since gathering error parameters doesn't involve the handlers.
    StatisticsHandlerList handlers;
    SettingsSave save;
    save.fileName = "/pictures/broken.jpg";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        FailingFrames frames(c.fail);
        PhotoCoreTracker tracker(*engine, frames, save, handlers);
        // Created anew for each case, so the counts below cover a single call.
        EffectTest::LogCapture log;
        Params params;
        ASSERT_NO_THROW(params = tracker.GetProgramErrorParams());
        // The exact comparison also proves that width and height are absent, while the file name,
        // stored before the failure, is kept.
        EXPECT_EQ(params, (Params{{"FILE_NAME", "/pictures/broken.jpg"}, {"ERROR", c.message}}));
        EXPECT_EQ(log.Count(google::GLOG_WARNING, "Cannot get error parameters: " + c.message), 1);
        // The shorter text would also match a second warning with a different message, so this
        // count rules that out.
        EXPECT_EQ(log.Count(google::GLOG_WARNING, "Cannot get error parameters"), 1);
    }
}

TEST_F(PicCoreStatisticsReports, TrackOnceReachesTheApplicationsHandler)
{
    engine->GetTrackerEngine().TrackOnce("SHARE_CLICK", {{"PLACE", "folder"}});
    const auto events = statistics.Events();
    ASSERT_EQ(events.size(), 1u);
    // The last field tells that the event came through `TrackOnce`.
    EXPECT_EQ(events[0], (RecordingHandler::Event{"handler", "SHARE_CLICK", {{"PLACE", "folder"}}, true}));
}

TEST_F(PicCoreStatisticsReports, TrackOnceGoesToEveryHandlerInOrderAndHandlersMayReportAgain)
{
    // The four recorders write to one log, which makes the order across handlers visible.
    auto log = std::make_shared<std::vector<RecordingHandler::Event>>();
    auto mutex = std::make_shared<std::mutex>();
    // D is built here but not registered yet; A does that during the first delivery.
    RecordingHandler a("A", log, mutex), b("B", log, mutex), c("C", log, mutex), d("D", log, mutex);
    StatisticsHandlerList handlers;
    handlers.RegisterEventHandler(&a);
    handlers.RegisterEventHandler(&b);
    handlers.RegisterEventHandler(&c);
    SettingsSave save;
    // The engine serves both as the source of shapes and as the provider of frame information.
    PhotoCoreTracker tracker(*engine, *engine, save, handlers);

    // A registers D while it handles the first event; B reports another event from inside its
    // delivery, which reaches every handler registered by then.
    a.during = [&](const std::string& name) {
        if (name == "FIRST")
            handlers.RegisterEventHandler(&d);
    };
    // Without the check on the name, B would answer its own "INNER" with another one, without end.
    b.during = [&](const std::string& name) {
        if (name == "FIRST")
            tracker.TrackOnce("INNER", {});
    };

    auto delivered = std::async(std::launch::async, [&] {
        tracker.TrackOnce("FIRST", {{"k", "v"}});
        tracker.TrackOnce("SECOND", {});
    });
    ASSERT_EQ(delivered.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "delivery deadlocked";
    // Rethrows here whatever the delivering thread threw.
    delivered.get();

    // Delivery has ended, so the shared log is read without its mutex.
    std::vector<std::string> order;
    for (const auto& event : *log)
    {
        EXPECT_TRUE(event.once);
        order.push_back(event.handler + ":" + event.name);
    }
    // "FIRST" reaches A, which registers D, then B, whose "INNER" runs through all four handlers
    // before "FIRST" goes on to C. D gets no "FIRST", having joined during that round, but takes
    // part in "INNER" and "SECOND".
    EXPECT_EQ(order, (std::vector<std::string>{"A:FIRST", "B:FIRST", "A:INNER", "B:INNER", "C:INNER", "D:INNER",
                                               "C:FIRST", "A:SECOND", "B:SECOND", "C:SECOND", "D:SECOND"}));
    EXPECT_EQ(log->front().params, (Params{{"k", "v"}}));
}

TEST_F(PicCoreStatisticsReports, AHandlerMayReportFromInsideTrackOnTheEnginesThread)
{
    IPhotoCoreTracker& tracker = engine->GetTrackerEngine();
    // The filter on the name keeps the follow-up from causing another follow-up.
    statistics.during = [&](const std::string& name) {
        if (name == "BRIGHTEN_APPLIED")
            tracker.TrackOnce("FOLLOW_UP", {{"after", name}});
    };
    engine->ApplyEffect(Step(new BrightenSettings, "BRIGHTEN"), {});

    // The events are polled for, every 2 ms and for at most 20 seconds, instead of being expected
    // as soon as `ApplyEffect` returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (statistics.Events().size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto events = statistics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "BRIGHTEN_APPLIED");
    // The engine's own event did not go through `TrackOnce`, unlike the follow-up it caused.
    EXPECT_FALSE(events[0].once);
    EXPECT_EQ(events[1], (RecordingHandler::Event{"handler", "FOLLOW_UP", {{"after", "BRIGHTEN_APPLIED"}}, true}));
    // The lambda refers to a local of this test, while the recorder belongs to the fixture and
    // lives longer, so it is detached before the local is gone.
    statistics.during = nullptr;
}

TEST_F(PicCoreStatisticsReports, EventsFromSeveralThreadsAreAllRecorded)
{
    constexpr int kThreads = 4;
    constexpr int kEvents = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // `t` is captured by value because the loop goes on changing it while the threads run;
            // the constants and the engine outlast the joins.
            for (int i = 0; i < kEvents; ++i)
                engine->GetTrackerEngine().TrackOnce("FROM_" + std::to_string(t), {{"i", std::to_string(i)}});
        });
    // An editing step reports from the engine's own threads meanwhile.
    engine->ApplyEffect(Step(new BrightenSettings, "BRIGHTEN"), {});
    for (auto& thread : threads)
        thread.join();

    const auto events = statistics.Events();
    // 4 threads with 50 events each, plus the one of the editing step, make 201; a lost or doubled
    // event changes the sum.
    EXPECT_EQ(events.size(), std::size_t(kThreads * kEvents + 1));
    const auto applied = std::count_if(events.begin(), events.end(),
                                       [](const RecordingHandler::Event& e) { return e.name == "BRIGHTEN_APPLIED"; });
    EXPECT_EQ(applied, 1);
}
}
