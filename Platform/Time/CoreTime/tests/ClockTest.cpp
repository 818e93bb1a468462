/*
 * Checks the clocks against the standard library's own, with compile-time checks for the time
 * types and run-time tests for readings and conversions. Comparisons with a live clock use bounds
 * or tolerances, since time passes between two readings.
 */
#include "Korvel/Time/Chronometer.h"
#include "Korvel/Time/SteadyClock.h"
#include "Korvel/Time/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <type_traits>

namespace
{
using namespace std::chrono_literals;
using Korvel::Time::IClock;

// avTime has to be the very type the clock interface returns, and its arithmetic has to stay in
// microseconds, so values pass between the two without casts.
static_assert(std::is_same<Korvel::avTime, IClock::time_point>::value);
static_assert(std::is_same<Korvel::avTime::duration, std::chrono::microseconds>::value);
static_assert(std::is_same<decltype(Korvel::avTime{} + 5ms), Korvel::avTime>::value);
static_assert(std::is_same<decltype(Korvel::avTime{} - Korvel::avTime{}), std::chrono::microseconds>::value);

TEST(SteadyClockTest, CountsMicrosecondsOfTheSteadyClock)
{
    const std::shared_ptr<IClock> clock = std::make_shared<Korvel::Time::SteadyClock>();
    const auto before = std::chrono::steady_clock::now();
    const Korvel::avTime now = clock->Now();
    const auto after = std::chrono::steady_clock::now();

    // The clock cuts to whole microseconds, so the bounds are widened to match: with `before` at
    // 10.7 us and the reading taken at 10.9 us, `now` is 10, below the unrounded `before`.
    EXPECT_GE(now.time_since_epoch(), std::chrono::floor<std::chrono::microseconds>(before.time_since_epoch()));
    EXPECT_LE(now.time_since_epoch(), std::chrono::ceil<std::chrono::microseconds>(after.time_since_epoch()));
    EXPECT_LE(now, clock->Now());
}

TEST(SystemClockTest, CountsMicrosecondsSinceTheUnixEpoch)
{
    const Korvel::Time::SystemClock clock;
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // One second leaves room for a delay or a small clock adjustment between the two readings.
    EXPECT_LT(std::chrono::abs(clock.Now().time_since_epoch() - wall), 1s);
}

TEST(SystemClockTest, ConvertsToAndFromTimeT)
{
    const Korvel::Time::SystemClock clock;
    struct Case
    {
        std::chrono::microseconds sinceEpoch;
        std::time_t seconds;
    };
    // The 999'999 case would catch rounding to nearest, and the negative one would catch cutting
    // towards zero.
    const Case cases[] = {
        {0us, 0},
        {1'700'000'000'000'000us, 1'700'000'000},
        {1'700'000'000'999'999us, 1'700'000'000},  // whole seconds, rounded down
        {-1'500'000us, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clock.ToTimeT(Korvel::avTime(c.sinceEpoch)), c.seconds) << c.sinceEpoch.count();

    EXPECT_EQ(clock.FromTimeT(1'700'000'000).time_since_epoch(), 1'700'000'000s);
    EXPECT_EQ(clock.ToTimeT(clock.FromTimeT(-7)), -7);
}

TEST(ChronometerTest, StartsAtZeroAndFollowsTheSteadyClock)
{
    const std::shared_ptr<Korvel::Time::IChronometer> chronometer = std::make_shared<Korvel::Time::Chronometer>();
    const auto first = chronometer->GetCurrentTimeStamp();
    EXPECT_GE(first, 0us);
    // A loose bound, so a busy machine does not fail the test.
    EXPECT_LT(first, 100ms);

    std::this_thread::sleep_for(2ms);
    const auto second = chronometer->GetCurrentTimeStamp();
    // Only a lower bound, as a sleep may overrun. Cutting both readings to microseconds cannot
    // bring the difference below 2 ms, itself a whole number of them.
    EXPECT_GE(second - first, 2ms);

    // As an IClock it reads the steady clock.
    const IClock& asClock = *chronometer;
    const auto steadyNow = Korvel::Time::SteadyClock().Now();
    // If Now() counted from construction instead, it would differ by nearly the steady clock's
    // whole reading.
    EXPECT_LT(std::chrono::abs(asClock.Now() - steadyNow), 1s);
}
}
