#include "Korvel/Time/Qt/DeadlineTimer.h"
#include "Korvel/Time/SteadyClock.h"

#include "TimerTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace
{
using namespace std::chrono_literals;
using Korvel::Time::IClock;
using Korvel::Time::ITimer;
using Korvel::Time::Qt::DeadlineTimer;
using Korvel::Time::Testing::WaitFor;

class ManualClock : public IClock
{
public:
    time_point Now() const override { return time_point(duration(now.load())); }
    std::atomic<long long> now{0};
};

TEST(DeadlineTimerTest, NullClockIsRefused)
{
    try
    {
        DeadlineTimer timer(nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}

TEST(DeadlineTimerTest, FiresWhenTheClockReachesTheDeadline)
{
    const auto clock = std::make_shared<Korvel::Time::SteadyClock>();
    DeadlineTimer timer(clock);
    Korvel::avTime deadline = clock->Now() + 10ms;
    Korvel::avTime firedAt{};
    int reasons = 0;
    timer.Start(deadline, [&](ITimer::FinishReason reason) {
        firedAt = clock->Now();
        reasons += reason == ITimer::Elapsed ? 1 : 100;
    });

    ASSERT_TRUE(WaitFor([&] { return reasons != 0; }));
    EXPECT_EQ(reasons, 1);
    EXPECT_GE(firedAt, deadline);
}

TEST(DeadlineTimerTest, PassedDeadlineFiresFromTheEventLoop)
{
    const auto clock = std::make_shared<Korvel::Time::SteadyClock>();
    DeadlineTimer timer(clock);
    bool fired = false;
    timer.Start(clock->Now() - 1s, [&](ITimer::FinishReason) { fired = true; });
    EXPECT_FALSE(fired);
    ASSERT_TRUE(WaitFor([&] { return fired; }));
}

TEST(DeadlineTimerTest, WaitsForItsOwnClockNotForTheQtTimer)
{
    const auto clock = std::make_shared<ManualClock>();
    DeadlineTimer timer(clock);
    bool fired = false;
    timer.Start(IClock::time_point(5ms), [&](ITimer::FinishReason) { fired = true; });

    QTest::qWait(20);  // Qt's 5 ms are over, the clock has not moved
    EXPECT_FALSE(fired);
    EXPECT_TRUE(timer.IsActive());

    clock->now = std::chrono::microseconds(5ms).count();
    ASSERT_TRUE(WaitFor([&] { return fired; }));
}

TEST(DeadlineTimerTest, StopReportsStoppedSynchronously)
{
    DeadlineTimer timer(std::make_shared<Korvel::Time::SteadyClock>());
    int stopped = 0;
    timer.Start(Korvel::Time::SteadyClock().Now() + 1s, [&](ITimer::FinishReason reason) {
        stopped += reason == ITimer::Stopped;
    });
    timer.Stop();
    timer.Stop();
    EXPECT_EQ(stopped, 1);
}
}
