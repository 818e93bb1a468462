// How the engine reports: on the application's thread, never from inside Start, progress up to
// 1, exactly one end; pause, resume and stop; destruction and unregistering mid-way.

#include "ConverterTestSupport.h"
#include "JobRunner.h"

#include <atomic>

namespace
{
using namespace ConverterTesting;
using Korvel::Rv::ConverterController;
using Korvel::Rv::IConverterObserver;

// Callbacks reach the recorder while the test spins the event loop, so each assertion here depends
// on whether the loop has run yet.
TEST_F(ConverterTest, ReportsOnTheGuiThreadAfterStartReturnedAndEndsOnce)
{
    const std::string target = Target("out.mkv");
    Recorder recorder;
    ConverterController controller(Factory());
    controller.RegisterEventHandler(&recorder);
    controller.Start(TranscodeRequest(m_source, target, "mkv_h_264"));
    // No event loop has run between Start and this check, so an entry here would have been called
    // directly instead of delivered through the loop.
    EXPECT_TRUE(recorder.calls.empty()) << "a callback came from inside Start";
    EXPECT_TRUE(controller.IsConverting());
    ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }));
    // SpinUntil returns soon after the first end. Spinning 400 ms longer gives a second end or a
    // late progress time to show up, otherwise the count of one could pass too early.
    SpinFor(400);

    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.front(), "start");
    EXPECT_EQ(recorder.calls.back(), "stop");
    EXPECT_EQ(recorder.Ends(), 1);
    EXPECT_EQ(recorder.stopReason, IConverterObserver::Finished);
    EXPECT_FLOAT_EQ(recorder.lastProgress, 1.0f);
    // Recorder folds every callback into this flag, so a single call on another thread makes it
    // false for good.
    EXPECT_TRUE(recorder.allOnGuiThread);
    EXPECT_FALSE(controller.IsConverting());
    EXPECT_EQ(controller.GetAccelerationType(), 0);
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(ConverterTest, PauseHoldsTheWorkUntilResume)
{
    const std::string target = Target("out.mkv");
    Recorder recorder;
    ConverterController controller(Factory());
    controller.RegisterEventHandler(&recorder);
    // The hook runs inside the observer's callback, so Pause is called from within OnProgress,
    // when the work is surely under way. The count guard stops asking once a pause has been
    // reported; without it the progress after Resume would pause the job again and the test would
    // never see an end.
    recorder.onCall = [&](const std::string& call) {
        if (call == "progress" && recorder.Count("pause") == 0)
            controller.Pause();
    };
    controller.Start(TranscodeRequest(m_source, target, "mkv_h_264"));
    ASSERT_TRUE(SpinUntil([&] { return recorder.Count("pause") == 1; }));
    // Progress already on its way when the pause was reported may still arrive. It gets 300 ms to
    // drain before the value is sampled, then a full second must pass without a change.
    SpinFor(300);
    const float held = recorder.lastProgress;
    SpinFor(1000);
    EXPECT_FLOAT_EQ(recorder.lastProgress, held) << "the work went on while paused";
    EXPECT_EQ(recorder.Ends(), 0);

    controller.Resume();
    // The same recorder served the pause, so its hook is still set; it stays quiet because "pause"
    // has been counted.
    ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }));
    EXPECT_EQ(recorder.Count("resume"), 1);
    EXPECT_EQ(recorder.stopReason, IConverterObserver::Finished);
    EXPECT_TRUE(recorder.allOnGuiThread);
}

TEST_F(ConverterTest, StopWhilePausedEndsStoppedByUserWithoutAFile)
{
    const std::string target = Target("out.mkv");
    Recorder recorder;
    ConverterController controller(Factory());
    controller.RegisterEventHandler(&recorder);
    // Same hook as in the pause test: the job is paused from its first progress, so Stop meets a
    // worker that is held and not one that is running.
    recorder.onCall = [&](const std::string& call) {
        if (call == "progress" && recorder.Count("pause") == 0)
            controller.Pause();
    };
    controller.Start(TranscodeRequest(m_source, target, "mkv_h_264"));
    ASSERT_TRUE(SpinUntil([&] { return recorder.Count("pause") == 1; }));
    controller.Stop();
    // The limit is 20 s in place of the default 120 s, so a paused worker that never notices Stop
    // fails the test sooner.
    ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 20000)) << "stop while paused did not end";
    SpinFor(200);
    EXPECT_EQ(recorder.Ends(), 1);
    EXPECT_EQ(recorder.stopReason, IConverterObserver::StoppedByUser);
    // SetUp empties the output folder before each test, so a file found here could only come from
    // this run.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ConverterTest, DestructionMidwayJoinsTheWorkerAndRemovesThePartialFile)
{
    const std::string target = Target("out.mkv");
    // Declared outside the inner block so that it outlives the controller, which still has it
    // registered when it is destroyed, and can be examined afterwards.
    Recorder recorder;
    {
        ConverterController controller(Factory());
        controller.RegisterEventHandler(&recorder);
        controller.Start(TranscodeRequest(m_source, target, "mkv_h_264"));
        // Waiting for progress makes sure that the destructor meets a job in the middle of its
        // work.
        ASSERT_TRUE(SpinUntil([&] { return recorder.Count("progress") > 0; }));
    }
    // Counted once the destructor has returned: callbacks made during destruction are accepted,
    // later ones are not.
    const std::size_t heard = recorder.calls.size();
    // Checked before the loop runs again, so the removal must be complete when the destructor
    // returns and may not depend on a later event.
    EXPECT_FALSE(std::filesystem::exists(target));
    SpinFor(300);
    EXPECT_EQ(recorder.calls.size(), heard) << "a callback arrived after destruction";
}

TEST_F(ConverterTest, NothingArrivesAfterUnregistering)
{
    Recorder recorder;
    ConverterController controller(Factory());
    controller.RegisterEventHandler(&recorder);
    controller.Start(VideoRequest(m_source, Target("out.mkv"), "mkv_h_264"));
    ASSERT_TRUE(SpinUntil([&] { return recorder.Count("progress") > 0; }));
    // The conversion goes on without a listener; unregistering is not a stop.
    controller.UnregisterEventHandler(&recorder);
    const std::size_t heard = recorder.calls.size();
    // The recorder can no longer see the end, so the controller itself is asked. The loop keeps
    // running meanwhile, which gives a stray callback its chance to arrive.
    ASSERT_TRUE(SpinUntil([&] { return !controller.IsConverting(); }));
    SpinFor(200);
    EXPECT_EQ(recorder.calls.size(), heard);
}

TEST_F(ConverterTest, ASecondStartWhileConvertingIsRefused)
{
    Recorder recorder;
    ConverterController controller(Factory());
    controller.RegisterEventHandler(&recorder);
    controller.Start(VideoRequest(m_source, Target("first.mkv"), "mkv_h_264"));
    // The refusal is an exception thrown straight from Start, not an OnError, and the running job
    // must still finish normally.
    EXPECT_THROW(controller.Start(VideoRequest(m_source, Target("second.mkv"), "mkv_h_264")), Korvel::Exception);
    ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }));
    EXPECT_EQ(recorder.stopReason, IConverterObserver::Finished);
    EXPECT_FALSE(std::filesystem::exists(Target("second.mkv")));
    // Reset is called after the first end and makes the controller ready for another Start.
    controller.Reset();
    // A fresh recorder is needed because the first already holds an end, so waiting on it would
    // return at once.
    Recorder again;
    controller.RegisterEventHandler(&again);
    controller.Start(VideoRequest(m_source, Target("second.mkv"), "mkv_h_264"));
    ASSERT_TRUE(SpinUntil([&] { return again.Ends() > 0; }));
    EXPECT_EQ(again.stopReason, IConverterObserver::Finished);
}

// A job that ends as soon as it runs, and says when its run has returned.
class InstantJob : public Korvel::Rv::IConversionJob
{
    using StopReason = IConverterObserver::StopReason;

public:
    // The flag belongs to the test and must outlive the run. It is atomic because Run sets it
    // while the test's thread polls it.
    explicit InstantJob(std::atomic<bool>& returned) : m_returned(returned) {}
    StopReason Run(Korvel::Rv::IConversionJobEvents& events) override
    {
        events.OnJobStarted();
        events.OnJobProgress(1.0f);
        // Set just before the return, so a reader can see true a moment before Run is really over.
        m_returned = true;
        return IConverterObserver::Finished;
    }
    void Pause() override {}
    void Resume() override {}
    void Stop() override {}
    int GetAccelerationType() const override { return 0; }

private:
    std::atomic<bool>& m_returned;
};

// Cancel pressed as the export ends: the job has returned, its end is still on its way to the
// application's thread. The pause (and the resume) asked for then must not reach the observer after
// the end, where the cancel question would come up over the success page.
TEST(JobRunnerTest, APauseAskedAsTheJobEndsIsDroppedAfterTheEnd)
{
    for (const bool resumeToo : {false, true})
    {
        SCOPED_TRACE(resumeToo ? "pause and resume" : "pause");
        Recorder recorder;
        Korvel::Rv::Converting::JobRunner runner(nullptr);
        runner.RegisterEventHandler(&recorder);
        std::atomic<bool> returned{false};
        runner.Start(std::make_unique<InstantJob>(returned), Korvel::Rv::ConvertationContext());
        QElapsedTimer clock;
        clock.start();
        // Sleeps instead of using SpinUntil on purpose: processing events would deliver the end
        // and close the gap this test is about.
        while (!returned && clock.elapsed() < 10000)
            QThread::msleep(1);
        ASSERT_TRUE(returned);
        // Covers the short step between setting the flag and Run handing its result back to the
        // runner.
        QThread::msleep(20);
        ASSERT_TRUE(recorder.calls.empty()) << "nothing is delivered before the loop runs";

        // At this point the job is done but the runner has not yet reported it, so the request
        // comes too late to act on.
        runner.Pause();
        if (resumeToo)
            runner.Resume();
        ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 10000));
        // Keeps the loop running past the end, so a pause or resume delivered late would be
        // recorded and would no longer leave "stop" as the last call.
        SpinFor(100);
        EXPECT_EQ(recorder.calls.back(), "stop");
        EXPECT_EQ(recorder.Count("pause"), 0);
        EXPECT_EQ(recorder.Count("resume"), 0);
        EXPECT_FALSE(runner.IsConverting());
    }
}
}
