/*
 * Checks a progress controller that may be called from a worker thread while its bar lives on the
 * GUI thread. The calls to the bar are queued and come out only when the GUI thread runs its event
 * loop, so the tests pump events before they compare. Stop requests take another path: observers
 * hear them directly, during the call. The controller is reference counted, and what it has queued
 * must still reach the bar after the last reference is gone.
 */
#include <Korvel/VovudEro/PicKitUtil/ProgressController.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using Korvel::Core::IProgressController;

namespace
{
// A progress bar that writes down its calls and the thread each came on.
class RecordingBar : public VovudEro::IProgressBar
{
public:
    void Show() override { Record("Show"); }
    void Hide() override { Record("Hide"); }
    void SetValue(int percent) override { Record(std::to_string(percent)); }

    // The two lists run in step: threads[i] is the thread that calls[i] came on. Record takes no
    // lock, which relies on the calls coming on one thread.
    std::vector<std::string> calls;
    std::vector<QThread*> threads;

private:
    void Record(std::string call)
    {
        calls.push_back(std::move(call));
        threads.push_back(QThread::currentThread());
    }
};

class StopObserver : public Korvel::Core::IProgressObserver
{
public:
    void Stop(bool stop) override { heard.push_back(stop); }
    std::vector<bool> heard;
};

// Both ends are included, so Values(1, 100) gives 100 texts.
std::vector<std::string> Values(int from, int to)
{
    std::vector<std::string> values;
    for (int value = from; value <= to; ++value)
        values.push_back(std::to_string(value));
    return values;
}

// Runs the GUI thread's event loop until the bar has heard `count` calls or 10 s passed.
void WaitForCalls(const RecordingBar& bar, std::size_t count)
{
    // Running out of time is not reported here. The caller's comparison then fails and shows which
    // calls are absent.
    QElapsedTimer timer;
    timer.start();
    while (bar.calls.size() < count && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Drain()
{
    // Several rounds, so that an event posted while one round is handled gets its turn in the
    // next.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

TEST(PicKitUtilHostProgress, AWorkerThatDropsTheLastReferenceStillEndsTheBarOnTheGuiThread)
{
    RecordingBar bar;
    boost::intrusive_ptr<VovudEro::ProgressController> controller(new VovudEro::ProgressController(&bar));
    StopObserver observer;
    controller->RegisterEventHandler(&observer);

    std::atomic<bool> stopSeen{false};
    std::atomic<bool> stopAsked{false};
    // The worker has its own reference, held through the interface. The lambda is mutable because
    // it resets that reference itself.
    std::thread worker([owned = boost::intrusive_ptr<IProgressController>(controller), &stopSeen, &stopAsked]() mutable {
        owned->Notify(IProgressController::NotifyStarted);
        // Four steps make one percent, so the 400 calls below may reach the bar as only 100
        // values.
        owned->SetMaximum(400);
        for (int step = 0; step < 400; ++step)
            owned->IncProgress(1);
        // Waits for the interface's stop, as a long operation polls for it.
        while (!stopAsked.load())
            std::this_thread::yield();
        stopSeen = owned->CheckForStop();
        owned->Notify(IProgressController::NotifyStopped);
        owned.reset();
    });

    // Show and the values 1 to 100 make 101 calls. All of them are in before the stop is asked
    // for.
    WaitForCalls(bar, 101);
    controller->SetStop(true);
    EXPECT_TRUE(controller->CheckForStop());
    // The worker now holds the last reference.
    controller.reset();
    // Set only after the reset above. Were it set first, the worker could finish early and leave
    // the last reference to this thread, which is not the case under test.
    stopAsked = true;
    worker.join();
    EXPECT_TRUE(stopSeen);
    // Notify told the observer false at the start and at the end; SetStop true in between.
    EXPECT_EQ(observer.heard, (std::vector<bool>{false, true, false}));

    // The worker and both references are gone by now, yet Hide still has to arrive as call 102.
    WaitForCalls(bar, 102);
    std::vector<std::string> expected{"Show"};
    // The values begin at 1, since 0 is where the bar stands when it is shown and is not sent.
    for (const std::string& value : Values(1, 100))
        expected.push_back(value);
    expected.push_back("Hide");
    EXPECT_EQ(bar.calls, expected);
    for (QThread* thread : bar.threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST(PicKitUtilHostProgress, ReportsWholePercentagesOnlyWhenTheyChange)
{
    struct Case
    {
        const char* name;
        std::function<void(IProgressController&)> report;
        std::vector<std::string> bar;
    };
    const std::vector<Case> cases{
        {"a start alone shows nothing", [](IProgressController& c) { c.Notify(IProgressController::NotifyStarted); },
         {}},
        {"start, then maximum: shown at 0 without a value",
         [](IProgressController& c) {
             c.Notify(IProgressController::NotifyStarted);
             c.SetMaximum(400);
         },
         {"Show"}},
        {"maximum before the start: shown at the start, whose maximum is 100 again",
         [](IProgressController& c) {
             // The start puts the maximum back to 100, so a progress of 4 is 4 percent. With 400
             // still in force it would be 1.
             c.SetMaximum(400);
             c.Notify(IProgressController::NotifyStarted);
             c.SetProgress(4);
         },
         {"Show", "4"}},
        {"1.0 and 1.25 give 1 once, 2.0 gives 2",
         [](IProgressController& c) {
             // Of 400, 2 is 0.5 percent and 3 is 0.75, and the increment to 6 makes 1.5. The
             // expected 1, sent once, and then 2 mean rounding to the nearest whole number, with
             // halves going up.
             c.Notify(IProgressController::NotifyStarted);
             c.SetMaximum(400);
             c.SetProgress(2);
             c.SetProgress(3);
             c.IncProgress(3);
         },
         {"Show", "1", "2"}},
        {"a maximum of 0 is 0 percent",
         [](IProgressController& c) {
             // There is nothing to divide by, so the progress of 5 stays at 0 percent and no value
             // follows Show.
             c.Notify(IProgressController::NotifyStarted);
             c.SetMaximum(0);
             c.SetProgress(5);
         },
         {"Show"}},
        {"the end hides the bar",
         [](IProgressController& c) {
             c.Notify(IProgressController::NotifyStarted);
             c.SetMaximum(10);
             c.SetProgress(5);
             c.Notify(IProgressController::NotifyFinished);
         },
         {"Show", "50", "Hide"}},
    };
    for (const Case& test : cases)
    {
        // Declared outside the inner block because the queued calls reach it in Drain, when the
        // test has already dropped the controller.
        RecordingBar bar;
        {
            boost::intrusive_ptr<VovudEro::ProgressController> controller(new VovudEro::ProgressController(&bar));
            test.report(*controller);
            // Nothing reaches the bar inside the calls, even on the bar's own thread.
            EXPECT_TRUE(bar.calls.empty()) << test.name;
        }
        Drain();
        EXPECT_EQ(bar.calls, test.bar) << test.name;
    }
}

TEST(PicKitUtilHostProgress, ANewOperationClearsTheStopRequest)
{
    RecordingBar bar;
    boost::intrusive_ptr<VovudEro::ProgressController> controller(new VovudEro::ProgressController(&bar));
    StopObserver observer;
    controller->RegisterEventHandler(&observer);
    // The notifications below must cope with a null handler having been registered.
    controller->RegisterEventHandler(nullptr);
    controller->SetStop(true);
    EXPECT_TRUE(controller->CheckForStop());
    controller->Notify(IProgressController::NotifyStarted);
    EXPECT_FALSE(controller->CheckForStop());
    // True comes from SetStop and false from the start, which takes the request back and tells the
    // observer so.
    EXPECT_EQ(observer.heard, (std::vector<bool>{true, false}));
    controller->UnregisterEventHandler(&observer);
    controller->SetStop(true);
    EXPECT_EQ(observer.heard.size(), 2u);
    // Anything still queued is run while the bar on the stack is alive.
    controller.reset();
    Drain();
}
}
