/*
 * Checks the controller that scales a stage's progress to its share of the whole and passes it to
 * a target, along with the stub that ignores everything. A recording target counts the calls and
 * units that arrive, so the tests can see when fractions add up to whole units. Stop questions
 * travel the same way, from the forwarding controller to whichever target is current.
 */
#include "ForwardingProgressController.h"

#include <Korvel/Core/ProgressControllerStub.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Korvel;

namespace
{
// A target that records what reaches it.
class RecordingController final : public Core::ProgressControllerStub
{
public:
    void IncProgress(long long step) override
    {
        calls.fetch_add(1);
        units.fetch_add(step);
        lastStep = step;
    }
    bool CheckForStop() const override { return stop; }

    // Atomic because the last test reports from twelve threads at once.
    std::atomic<long long> calls{0};
    std::atomic<long long> units{0};
    std::atomic<long long> lastStep{0};
    bool stop = false;
};

class CountingObserver : public Core::IProgressObserver
{
public:
    void StopRequested() override { ++calls; }
    int calls = 0;
};
}

TEST(PicEffectsProgressTest, StubNeverStopsAndIgnoresEverything)
{
    boost::intrusive_ptr<Core::IProgressController> stub(new Core::ProgressControllerStub);
    CountingObserver observer;
    stub->RegisterEventHandler(&observer);
    stub->Notify(Core::IProgressController::NotifyStopped);
    stub->SetMaximum(10);
    stub->SetProgress(5);
    stub->IncProgress(100);
    EXPECT_FALSE(stub->CheckForStop());
    EXPECT_EQ(observer.calls, 0);
    stub->UnregisterEventHandler(&observer);
    // Only the local pointer may still hold the stub; a higher count would mean that one of the
    // calls above kept a reference.
    EXPECT_EQ(stub->GetRefCount(), 1);
}

TEST(PicEffectsProgressTest, ForwardsWholeUnitsOfTheStagesShare)
{
    boost::intrusive_ptr<RecordingController> recorder(new RecordingController);
    boost::intrusive_ptr<Core::IProgressController> target = recorder;

    // Weight 34 over 68 units: scale 0.5; the first unit passes at the third call (1.5 > 1.0),
    // then at every second call.
    auto half = Proc::CreateForwardingProgressController(target, 34);
    half->SetMaximum(68);
    std::vector<long long> callsWhenForwarded;
    for (int i = 1; i <= 68; ++i)
    {
        const long long before = recorder->calls;
        half->IncProgress(1);
        if (recorder->calls != before)
            callsWhenForwarded.push_back(i);
    }
    ASSERT_FALSE(callsWhenForwarded.empty());
    EXPECT_EQ(callsWhenForwarded.front(), 3);
    EXPECT_EQ(callsWhenForwarded[1], 5);
    // A unit passes only when the sum exceeds 1.0, so calls 3, 5, ... 67 forward one each. That
    // makes 33; the 34th stays behind as a remainder of exactly 1.0.
    EXPECT_EQ(recorder->units, 33);

    // Weight 66 over 33 units: every step passes two units on.
    recorder->units = 0;
    auto twice = Proc::CreateForwardingProgressController(target, 66);
    twice->SetMaximum(33);
    twice->IncProgress(1);
    EXPECT_EQ(recorder->lastStep, 2);
    EXPECT_EQ(recorder->units, 2);

    // A stage of no units (a one-row picture) forwards nothing.
    recorder->units = 0;
    // With a maximum of 0 there is no valid scale, as weight / maximum would divide by zero.
    auto empty = Proc::CreateForwardingProgressController(target, 66);
    empty->SetMaximum(0);
    for (int i = 0; i < 10; ++i)
        empty->IncProgress(1);
    EXPECT_EQ(recorder->units, 0);
}

TEST(PicEffectsProgressTest, AsksTheCurrentTargetAtEveryCall)
{
    boost::intrusive_ptr<RecordingController> first(new RecordingController);
    // The forwarding controller is created from this variable and must follow it: after member is
    // reassigned below, questions and progress go to second without a new controller.
    boost::intrusive_ptr<Core::IProgressController> member = first;
    auto forwarding = Proc::CreateForwardingProgressController(member, 10);
    EXPECT_FALSE(forwarding->CheckForStop());
    first->stop = true;
    EXPECT_TRUE(forwarding->CheckForStop());

    boost::intrusive_ptr<RecordingController> second(new RecordingController);
    member = second;
    EXPECT_FALSE(forwarding->CheckForStop());
    forwarding->SetMaximum(10);
    forwarding->IncProgress(5);
    EXPECT_EQ(second->units, 5);
    EXPECT_EQ(first->units, 0);
}

TEST(PicEffectsProgressTest, ConcurrentReportsForwardEveryWholeUnitOnce)
{
    boost::intrusive_ptr<RecordingController> recorder(new RecordingController);
    boost::intrusive_ptr<Core::IProgressController> target = recorder;
    // 120,000 steps of 1/4 unit each: 30,000 units, of which at most one stays accumulated.
    auto forwarding = Proc::CreateForwardingProgressController(target, 30000);
    forwarding->SetMaximum(120000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 12; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                forwarding->IncProgress(1);
        });
    // The totals are final only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GE(recorder->units, 29999);
    EXPECT_LE(recorder->units, 30000);
}
