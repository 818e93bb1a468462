// The video converter: the output name it takes (free, numbered, reserved against a racing
// writer), what each kind of failure reports, one request at a time, the deferred progress stop
// after an engine error, and real exports with progress, cancel and acceleration text.

#include <Converting/Testing/ConvertingTesting.h>
#include <Korvel/Rv/Converting/VideoConverterManager.h>

#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace
{
using namespace ConvertingTesting;
using Korvel::Rv::VideoConverterManager;
namespace fs = std::filesystem;

// Notes each ConvertationFinished of one converter, the refused requests included. The connection
// has no receiver object and captures this, so an Ends has to live until the last signal it may
// get; the tests declare it after the converter and wait for the end.
struct Ends
{
    explicit Ends(Korvel::Rv::AbstractConvertingManager& converter)
    {
        QObject::connect(&converter, &Korvel::Rv::AbstractConvertingManager::ConvertationFinished,
                         [this](const ConvertationContext& context, StopReason reason) {
                             targets.push_back(context.target.utf8string());
                             reasons.push_back(reason);
                             if (onEnd)
                                 onEnd();
                         });
    }
    // Filled together, so the same index in both vectors belongs to the same request.
    std::vector<std::string> targets;
    std::vector<StopReason> reasons;
    std::function<void()> onEnd;
};

class VideoConverterTest : public testing::Test
{
protected:
    void SetUp() override { folder = TestFolder(); }

    // Takes the strategies as they are at the time of the call, so a test that wants a fresh
    // recorder replaces the member first.
    std::unique_ptr<VideoConverterManager> Make(const std::shared_ptr<Korvel::Rv::IConverterFactory>& factory)
    {
        return std::make_unique<VideoConverterManager>(factory, progress, result, error);
    }

    std::string In(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
    std::shared_ptr<RecordingProgress> progress = std::make_shared<RecordingProgress>();
    std::shared_ptr<RecordingResult> result = std::make_shared<RecordingResult>();
    std::shared_ptr<RecordingError> error = std::make_shared<RecordingError>();
    std::shared_ptr<ScriptedFactory> scripted = std::make_shared<ScriptedFactory>();
};

TEST_F(VideoConverterTest, ANullStrategyIsRefused)
{
    // Each call leaves out one strategy, and the exception comes from the constructor, before any
    // request.
    EXPECT_THROW(VideoConverterManager(scripted, nullptr, result, error), std::logic_error);
    EXPECT_THROW(VideoConverterManager(scripted, progress, nullptr, error), std::logic_error);
    EXPECT_THROW(VideoConverterManager(scripted, progress, result, nullptr), std::logic_error);
}

TEST_F(VideoConverterTest, TheOutputTakesTheNextFreeNumber)
{
    // The rows in turn: a free name is taken although a numbered one exists; letter case is
    // ignored, so 7 leads to 8; no number yet gives 1; of several numbers in a name the last
    // counts, so 3_5 gives 6; brackets in the stem are plain text, so "clip 1_4" does not count;
    // the number must follow the whole stem, so a_5.b is ignored and a.b_2 gives 3.
    const struct
    {
        std::vector<std::string> present;
        std::string requested;
        std::string written;
    } table[] = {
        {{"Video_3.mp4"}, "Video.mp4", "Video.mp4"},
        {{"Video.mp4", "video_7.MP4"}, "Video.mp4", "Video_8.mp4"},
        {{"Video.mp4"}, "Video.mp4", "Video_1.mp4"},
        {{"Video.mp4", "Video_3_5.mp4"}, "Video.mp4", "Video_6.mp4"},
        {{"clip (1).mp4", "clip 1_4.mp4", "clip (1)x_9.mp4"}, "clip (1).mp4", "clip (1)_1.mp4"},
        {{"a.b.mkv", "a.b_2.mkv", "a_5.b.mkv"}, "a.b.mkv", "a.b_3.mkv"},
    };
    for (const auto& row : table)
    {
        // Files of the row before would raise the next number, so each row begins with an empty
        // folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& name : row.present)
            Touch(In(name));
        auto converter = Make(scripted);
        Ends ends(*converter);
        converter->Convert(VideoRequest("/tmp/source.mp4", In(row.requested)));
        ASSERT_TRUE(SpinUntil([&] { return !ends.reasons.empty(); })) << row.requested;
        EXPECT_EQ(ends.reasons[0], IConverterObserver::Finished);
        EXPECT_EQ(fs::path(ends.targets[0]).filename().string(), row.written) << "requested " << row.requested;
        // The progress strategy sees the reserved name and not the requested one, because Convert
        // replaces the target before it starts the engine.
        EXPECT_EQ(progress->started.target.utf8string(), ends.targets[0]);
        converter.reset();
        progress->calls.clear();
    }
}

// The table has texts for 0 to 6, so 6 is the last known kind and 7 the first without a text.
TEST_F(VideoConverterTest, TheAccelerationInUseIsNamedForTheKnownKindsOnly)
{
    const std::pair<int, const char*> table[] = {
        {0, "No acceleration"}, {1, "Using Velocopy acceleration"}, {6, "Using AMD acceleration"}, {7, nullptr}};
    for (const auto& [kind, text] : table)
    {
        // Cleared so that a getter left by the row before cannot pass for one of this row.
        progress->acceleration = nullptr;
        scripted->acceleration = kind;
        auto converter = Make(scripted);
        Ends ends(*converter);
        converter->Convert(VideoRequest("/tmp/source.mp4", In("out.mp4")));
        // No waiting is needed here: OnEngineStarted runs inside Convert, right after the engine
        // was started.
        if (text)
        {
            ASSERT_TRUE(progress->acceleration) << kind;
            EXPECT_EQ(progress->acceleration().toStdString(), text);
        }
        else
            EXPECT_FALSE(progress->acceleration) << "a getter was handed over for " << kind;
        ASSERT_TRUE(SpinUntil([&] { return !ends.reasons.empty(); }));
    }
}

TEST_F(VideoConverterTest, ANameTakenBetweenTheChoiceAndTheStartIsNeverOverwritten)
{
    // Two requests for the same new file: the second finds it reserved and takes the next number.
    scripted->kind = ScriptedJob::Kind::WaitForRelease;
    // Two converters are needed, since a single one would refuse the second request as long as the
    // first runs.
    auto first = Make(scripted);
    auto second = Make(scripted);
    Ends firstEnds(*first);
    Ends secondEnds(*second);
    first->Convert(VideoRequest("/tmp/source.mp4", In("Video.mp4")));
    // The first Convert has already created Video.mp4 as an empty file. FreeName therefore sees it
    // here and moves on to Video_1.mp4, although the first engine is still held back.
    second->Convert(VideoRequest("/tmp/source.mp4", In("Video.mp4")));
    *scripted->released = true;
    ASSERT_TRUE(SpinUntil([&] { return !firstEnds.reasons.empty() && !secondEnds.reasons.empty(); }));
    EXPECT_EQ(firstEnds.targets[0], In("Video.mp4"));
    EXPECT_EQ(secondEnds.targets[0], In("Video_1.mp4"));
}

TEST_F(VideoConverterTest, AFolderThatCannotBeMadeEndsWithReasonTwoBeforeTheEngine)
{
    // A plain file stands where the target needs a folder, so file/sub can neither exist nor be
    // made.
    Touch(In("file"));
    auto converter = Make(scripted);
    Ends ends(*converter);
    const std::string target = In("file/sub/out.mp4");
    converter->Convert(VideoRequest("/tmp/source.mp4", target));

    ASSERT_EQ(ends.reasons.size(), 1u) << "the end must come inside Convert";
    EXPECT_EQ(ends.reasons[0], IConverterObserver::DestinationDirError);
    // The target is still the requested one, because it is replaced only after Reserve has
    // returned.
    EXPECT_EQ(ends.targets[0], target);
    ASSERT_EQ(result->calls.size(), 1u);
    // A folder error goes to the result strategy; the error strategy and the progress strategy
    // hear nothing of it, as the checks below confirm.
    EXPECT_EQ(result->calls[0].result, IConverterObserver::DestinationDirError);
    EXPECT_EQ(scripted->created, 0) << "the engine was started";
    EXPECT_TRUE(progress->calls.empty());
    EXPECT_TRUE(error->calls.empty());

    // A missing folder that can be made is made, and the export goes on.
    converter->Convert(VideoRequest("/tmp/source.mp4", In("new/deeper/out.mp4")));
    // The same converter serves this request, which shows that the folder error left it idle.
    ASSERT_TRUE(SpinUntil([&] { return ends.reasons.size() == 2; }));
    EXPECT_EQ(ends.reasons[1], IConverterObserver::Finished);
    EXPECT_TRUE(fs::exists(In("new/deeper/out.mp4")));
}

TEST_F(VideoConverterTest, AFailureWhileStartingIsReportedAsFailedAndLeavesNoFile)
{
    // The exception therefore passes the FileSystem::Exception handler of Convert and ends in the
    // general one, which calls OnError.
    scripted->throwOnCreate = true; // not one of the program's own exceptions
    auto converter = Make(scripted);
    Ends ends(*converter);
    EXPECT_NO_THROW(converter->Convert(VideoRequest("/tmp/source.mp4", In("out.mp4"))));

    ASSERT_EQ(ends.reasons.size(), 1u);
    EXPECT_EQ(ends.reasons[0], IConverterObserver::Failed);
    ASSERT_EQ(error->calls.size(), 1u) << "the error strategy was not told";
    // The error strategy runs before Finish clears the request, so it still gets the full context
    // with the reserved name.
    EXPECT_EQ(error->calls[0].context.target.utf8string(), In("out.mp4"));
    // The engine wrote nothing, so the file is still the empty one that was reserved and Release
    // removes it.
    EXPECT_FALSE(fs::exists(In("out.mp4"))) << "the reserved name was left behind";
    // The progress stop is put off with a zero timer, so the event loop has to run before the call
    // can be counted. The pending flag is cleared before the stop, which keeps it to one call.
    SpinFor(50);
    EXPECT_EQ(progress->Count("OnStop"), 1) << "the progress was not stopped after the failure";

    // The converter is idle again.
    scripted->throwOnCreate = false;
    converter->Convert(VideoRequest("/tmp/source.mp4", In("out.mp4")));
    ASSERT_TRUE(SpinUntil([&] { return ends.reasons.size() == 2; }));
    EXPECT_EQ(ends.reasons[1], IConverterObserver::Finished);
}

TEST_F(VideoConverterTest, ASecondRequestWhileOneRunsIsRefusedAndTheFirstGoesOn)
{
    scripted->kind = ScriptedJob::Kind::WaitForRelease;
    auto converter = Make(scripted);
    Ends ends(*converter);
    converter->Convert(VideoRequest("/tmp/source.mp4", In("first.mp4")));
    // Makes sure that the first request is really running when the second one arrives.
    ASSERT_TRUE(SpinUntil([&] { return progress->Count("OnStart") == 1; }));

    converter->Convert(VideoRequest("/tmp/source.mp4", In("second.mp4")));
    // The refusal comes before anything of the running request is touched: its context and its
    // reservation stay as they are.
    ASSERT_EQ(ends.reasons.size(), 1u) << "the refusal must come inside Convert";
    EXPECT_EQ(ends.reasons[0], IConverterObserver::Failed);
    EXPECT_EQ(ends.targets[0], In("second.mp4"));
    // A refused request gets no reservation, so not even an empty file appears.
    EXPECT_FALSE(fs::exists(In("second.mp4")));

    *scripted->released = true;
    ASSERT_TRUE(SpinUntil([&] { return ends.reasons.size() == 2; }));
    EXPECT_EQ(ends.reasons[1], IConverterObserver::Finished);
    EXPECT_EQ(ends.targets[1], In("first.mp4"));
    // Still one after both ends: the refused request did not get as far as the engine.
    EXPECT_EQ(scripted->created, 1);
    // A refusal is told by the signal alone, without the error strategy.
    EXPECT_TRUE(error->calls.empty());
}

TEST_F(VideoConverterTest, StopEndsTheRunningRequestAsStoppedAndDoesNothingWhenIdle)
{
    scripted->kind = ScriptedJob::Kind::WaitForRelease;
    auto converter = Make(scripted);
    Ends ends(*converter);
    // With no request running, Stop does not reach the engine and no end is signalled.
    converter->Stop();
    EXPECT_TRUE(ends.reasons.empty());

    converter->Convert(VideoRequest("/tmp/source.mp4", In("stopped.mp4")));
    // Stop is passed on only while the engine says it is converting, so the test waits for the
    // start first.
    ASSERT_TRUE(SpinUntil([&] { return progress->Count("OnStart") == 1; }));
    converter->Stop();
    ASSERT_TRUE(SpinUntil([&] { return ends.reasons.size() == 1; }));
    EXPECT_EQ(ends.reasons[0], IConverterObserver::StoppedByUser);
    // Any reason other than Finished makes Finish release the reservation.
    EXPECT_FALSE(fs::exists(In("stopped.mp4")));
    // This stop comes straight from the engine's OnStop callback and not from the timer that
    // follows an error, so nothing adds a second one.
    EXPECT_EQ(progress->Count("OnStop"), 1);
}

TEST_F(VideoConverterTest, TheProgressStopAfterAnErrorNeverRunsAfterTheConverterIsGone)
{
    scripted->throwOnCreate = true;
    auto converter = Make(scripted);
    // The pointer turns null only in the QObject destructor. That runs after the converter's
    // members are destroyed, so a stop made while the private part goes away still sees the
    // converter as alive.
    QPointer<VideoConverterManager> alive(converter.get());
    std::vector<bool> stoppedWhileAlive;
    progress->onCall = [&](const std::string& call) {
        if (call == "OnStop")
            stoppedWhileAlive.push_back(!alive.isNull());
    };
    Ends ends(*converter);
    // The failure is reported inside Convert; the owner lets the converter go right after it,
    // before the event loop runs the stop the converter put off.
    converter->Convert(VideoRequest("/tmp/source.mp4", In("out.mp4")));
    // The destructor of the private part runs the pending stop itself. The timer has that object
    // as its context and dies with it, so spinning the loop afterwards must not bring another
    // stop.
    converter.reset();
    SpinFor(100);

    ASSERT_EQ(ends.reasons.size(), 1u);
    EXPECT_EQ(ends.reasons[0], IConverterObserver::Failed);
    // One entry means one stop, and true means that it came before the converter was gone.
    EXPECT_EQ(stoppedWhileAlive, std::vector<bool>{true});
}

// Real exports of a short clip.
class VideoExportTest : public VideoConverterTest
{
protected:
    void SetUp() override
    {
        VideoConverterTest::SetUp();
        source = ShortClip();
        // A fatal failure in SetUp keeps the test body from running, so no export is tried without
        // a clip.
        ASSERT_FALSE(source.empty()) << "ffmpeg could not make the clip";
    }
    std::string source;
};

TEST_F(VideoExportTest, AnExportShowsRisingProgressAndEndsWithTheFile)
{
    auto converter = Make(std::make_shared<SlowedRealFactory>());
    Ends ends(*converter);
    converter->Convert(VideoRequest(source, In("Video.mp4")));
    // Checked before the event loop runs, since the getter is handed over inside Convert.
    ASSERT_TRUE(progress->acceleration) << "no acceleration text was handed over";
    EXPECT_EQ(progress->acceleration().toStdString(), "No acceleration");
    ASSERT_TRUE(SpinUntil([&] { return !ends.reasons.empty(); }, 120000));

    EXPECT_EQ(ends.reasons[0], IConverterObserver::Finished);
    EXPECT_EQ(progress->calls.front(), "OnStart");
    EXPECT_EQ(progress->calls.back(), "OnStop");
    // With fewer than two values the sorted check below would pass without proving anything.
    ASSERT_GE(progress->progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress->progress.begin(), progress->progress.end()));
    EXPECT_FLOAT_EQ(progress->progress.back(), 1.0f);
    ASSERT_EQ(result->calls.size(), 1u);
    EXPECT_EQ(result->calls[0].result, IConverterObserver::Finished);
    // The reserved file starts out empty, so its size tells a real export from a mere reservation.
    EXPECT_GT(fs::file_size(In("Video.mp4")), 1000u);
}

// The scripted race again with real engines: both requests name the same file, and both must
// finish with content of their own.
TEST_F(VideoExportTest, TwoRacingExportsWriteTwoFiles)
{
    auto factory = std::make_shared<SlowedRealFactory>();
    auto first = Make(factory);
    auto second = Make(factory);
    Ends firstEnds(*first);
    Ends secondEnds(*second);
    first->Convert(VideoRequest(source, In("Video.mp4")));
    second->Convert(VideoRequest(source, In("Video.mp4")));
    ASSERT_TRUE(SpinUntil([&] { return !firstEnds.reasons.empty() && !secondEnds.reasons.empty(); }, 120000));

    EXPECT_EQ(firstEnds.reasons[0], IConverterObserver::Finished);
    EXPECT_EQ(secondEnds.reasons[0], IConverterObserver::Finished);
    // The second request finds the empty file of the first and takes another name, even though
    // neither engine may have written anything yet.
    EXPECT_NE(firstEnds.targets[0], secondEnds.targets[0]);
    EXPECT_GT(fs::file_size(firstEnds.targets[0]), 1000u);
    EXPECT_GT(fs::file_size(secondEnds.targets[0]), 1000u);
}

// CancelRequested only pauses the engine. What follows depends on the action the progress strategy
// sends back: Stop ends the request, anything else resumes it.
TEST_F(VideoExportTest, CancelPausesAndTheAnswerStopsOrContinues)
{
    for (const int answer : {int(Korvel::Rv::IProgressStrategy::Stop), int(Korvel::Rv::IProgressStrategy::Continue)})
    {
        // A new recorder for each answer keeps the counts of the two rounds apart. It must be in
        // place before Make, which hands it to the converter.
        progress = std::make_shared<RecordingProgress>();
        progress->answer = answer;
        auto converter = Make(std::make_shared<SlowedRealFactory>(std::chrono::milliseconds(20)));
        Ends ends(*converter);
        progress->onCall = [&](const std::string& call) {
            // The cancel is sent from within a progress report, when the engine is surely at work.
            // Once a pause is noted no further cancel is sent, so the resumed export can run to
            // its end.
            if (call == "Process" && progress->Count("OnPause") == 0)
                emit progress->CancelRequested();
        };
        converter->Convert(VideoRequest(source, In("Video.mp4")));
        ASSERT_TRUE(SpinUntil([&] { return !ends.reasons.empty(); }, 120000)) << answer;

        EXPECT_EQ(progress->Count("OnPause"), 1);
        if (answer == Korvel::Rv::IProgressStrategy::Stop)
        {
            EXPECT_EQ(ends.reasons[0], IConverterObserver::StoppedByUser);
            // Release deletes the file only while it is empty; once data has been written,
            // removing it is up to the engine.
            EXPECT_FALSE(fs::exists(In("Video.mp4"))) << "a stopped export left a file";
        }
        else
        {
            // The request survives the pause: it ends once, with Finished, and keeps its output.
            EXPECT_EQ(progress->Count("OnResume"), 1);
            EXPECT_EQ(ends.reasons[0], IConverterObserver::Finished);
            EXPECT_TRUE(fs::exists(In("Video.mp4")));
        }
    }

    // A cancel request while nothing runs does nothing.
    auto idle = Make(scripted);
    // The recorder is the one of the last round, now connected to the idle converter. Its engine
    // is not converting, so the request is dropped.
    emit progress->CancelRequested();
    SpinFor(20);
    // The one pause is that of the export above; a second would mean that the idle engine was
    // paused.
    EXPECT_EQ(progress->Count("OnPause"), 1);
}
}
