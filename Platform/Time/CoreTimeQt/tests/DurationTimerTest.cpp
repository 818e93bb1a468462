#include "Korvel/Time/Qt/DurationTimer.h"

#include "TimerTestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Korvel::Time::ITimer;
using Korvel::Time::Qt::DurationTimer;
using Korvel::Time::Testing::WaitFor;

TEST(DurationTimerTest, FiresOnceWithElapsedNotBeforeTheDuration)
{
    DurationTimer timer;
    std::vector<ITimer::FinishReason> reasons;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration waited{};

    timer.Start(15ms, [&](ITimer::FinishReason reason) {
        waited = std::chrono::steady_clock::now() - started;
        reasons.push_back(reason);
    });
    EXPECT_TRUE(timer.IsActive());

    ASSERT_TRUE(WaitFor([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, std::vector<ITimer::FinishReason>{ITimer::Elapsed});
    EXPECT_GE(waited, 15ms);
    EXPECT_FALSE(timer.IsActive());

    QTest::qWait(20);
    EXPECT_EQ(reasons.size(), 1u);
}

TEST(DurationTimerTest, SubMillisecondDurationStillWaitsAndFires)
{
    DurationTimer timer;
    bool fired = false;
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration waited{};
    timer.Start(1500us, [&](ITimer::FinishReason) {
        waited = std::chrono::steady_clock::now() - started;
        fired = true;
    });
    ASSERT_TRUE(WaitFor([&] { return fired; }));
    EXPECT_GE(waited, 1500us);
}

TEST(DurationTimerTest, CanBeStartedAgainFromItsOwnCompletion)
{
    DurationTimer timer;
    int elapsed = 0;
    std::function<void(ITimer::FinishReason)> check = [&](ITimer::FinishReason reason) {
        if (reason == ITimer::Elapsed && ++elapsed < 3)
            timer.Start(2ms, check);
    };
    timer.Start(2ms, check);

    ASSERT_TRUE(WaitFor([&] { return elapsed == 3; }));
    EXPECT_FALSE(timer.IsActive());
}

TEST(DurationTimerTest, StopOnAPendingTimerReportsStoppedBeforeReturning)
{
    DurationTimer timer;
    std::vector<ITimer::FinishReason> reasons;
    timer.Start(10ms, [&](ITimer::FinishReason reason) { reasons.push_back(reason); });

    timer.Stop();
    EXPECT_EQ(reasons, std::vector<ITimer::FinishReason>{ITimer::Stopped});
    EXPECT_FALSE(timer.IsActive());

    timer.Stop();  // idle: nothing
    QTest::qWait(25);
    EXPECT_EQ(reasons, std::vector<ITimer::FinishReason>{ITimer::Stopped});
}

TEST(DurationTimerTest, StartingAPendingTimerStopsThePreviousRun)
{
    DurationTimer timer;
    std::vector<int> finished;
    timer.Start(5ms, [&](ITimer::FinishReason reason) { finished.push_back(10 + reason); });
    timer.Start(5ms, [&](ITimer::FinishReason reason) { finished.push_back(20 + reason); });
    EXPECT_EQ(finished, std::vector<int>{11});

    ASSERT_TRUE(WaitFor([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<int>{11, 20}));
}

TEST(DurationTimerTest, MayBeDestroyedFromItsOwnCompletionOrWhilePending)
{
    auto timer = std::make_shared<DurationTimer>();
    bool fired = false;
    timer->Start(1ms, [&](ITimer::FinishReason) {
        fired = true;
        timer.reset();
    });
    ASSERT_TRUE(WaitFor([&] { return fired; }));
    QTest::qWait(5);  // the deferred clean-up runs

    auto stopped = std::make_shared<DurationTimer>();
    int stops = 0;
    stopped->Start(1s, [&](ITimer::FinishReason reason) {
        stops += reason == ITimer::Stopped;
        stopped.reset();
    });
    stopped->Stop();
    EXPECT_EQ(stops, 1);
    QTest::qWait(5);

    bool called = false;
    {
        DurationTimer pending;
        pending.Start(1ms, [&](ITimer::FinishReason) { called = true; });
    }
    QTest::qWait(10);
    EXPECT_FALSE(called);
}

TEST(DurationTimerTest, CompletionRunsOnTheOwningThreadWhenStartedElsewhere)
{
    DurationTimer timer;
    QThread* completionThread = nullptr;
    std::thread([&] {
        timer.Start(1ms, [&](ITimer::FinishReason) { completionThread = QThread::currentThread(); });
    }).join();

    ASSERT_TRUE(WaitFor([&] { return completionThread != nullptr; }));
    EXPECT_EQ(completionThread, QCoreApplication::instance()->thread());
}
}
