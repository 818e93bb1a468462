/*
 * Checks how the capture clock turns chronometer readings into a recorded duration and a list of
 * pauses, kept as begin and end pairs. The chronometer is set by hand, so the expected times are
 * exact. The time before Start counts as the first pause, and the duration is the current time
 * less the pauses. One test lets a second thread pause the clock in the middle of a reading.
 */
#include "Capture/CaptureClock.h"

#include "Fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Korvel::Rv::CaptureClock;
using Pauses = Korvel::Rv::ICaptureClock::Pauses;

class CaptureClockTest : public testing::Test
{
protected:
    // Declared before the clock, which is constructed from it.
    std::shared_ptr<Fakes::Chronometer> chronometer = std::make_shared<Fakes::Chronometer>();
    CaptureClock clock{chronometer};

    void At(std::chrono::microseconds stamp) { chronometer->Set(stamp); }
};

TEST_F(CaptureClockTest, DurationIsZeroBeforeStartAndAfterStop)
{
    At(5s);
    EXPECT_EQ(0us, clock.GetDuration());
    // Before the start, the start time is simply the current time.
    EXPECT_EQ(chronometer->Now(), clock.GetStartTime());

    clock.Start();
    At(7s);
    EXPECT_EQ(2s, clock.GetDuration());

    clock.Stop();
    EXPECT_EQ(0us, clock.GetDuration());
    EXPECT_TRUE(clock.GetAllPauses().empty());
}

TEST_F(CaptureClockTest, StartCountsTheTimeBeforeItAsOnePause)
{
    At(100us);
    clock.Start();
    EXPECT_EQ((Pauses{{0us, 100us}}), clock.GetAllPauses());
    At(1100us);
    EXPECT_EQ(1000us, clock.GetDuration());
}

TEST_F(CaptureClockTest, PausesAreLeftOutOfTheDurationAndAnOpenPauseStopsIt)
{
    At(0s);
    clock.Start();
    At(1s);
    clock.Pause();
    At(2s);
    EXPECT_EQ(1s, clock.GetDuration()); // open pause: no growth
    At(3s);
    EXPECT_EQ(1s, clock.GetDuration());
    clock.Resume();
    At(5s);
    // 5 s on the chronometer less the pause from 1 s to 3 s; the pause before the start has no
    // length here but is still listed.
    EXPECT_EQ(3s, clock.GetDuration());
    EXPECT_EQ((Pauses{{0s, 0s}, {1s, 3s}}), clock.GetAllPauses());
}

// A chronometer that lets another thread act while the clock reads the time once.
class InterleavingChronometer : public Fakes::Chronometer
{
public:
    time_point Now() const override
    {
        // The action is taken out first, because its own Pause reads the time too and would
        // otherwise run it again.
        if (auto act = std::exchange(m_onNextNow, nullptr))
        {
            // The other thread gets its chance; when the clock holds its lock, it waits for it.
            auto done = std::async(std::launch::async, act);
            // If the action waits for the clock's lock, this thread must go on to release it. The
            // future is kept in a member because the destructor of a std::async future waits for
            // its task, which would deadlock here.
            if (done.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready)
                done.get();
            else
                m_pending = std::move(done);
        }
        return Fakes::Chronometer::Now();
    }
    void OnNextNow(std::function<void()> act) { m_onNextNow = std::move(act); }
    void Settle()
    {
        if (m_pending.valid())
            m_pending.get();
    }

private:
    mutable std::function<void()> m_onNextNow;
    mutable std::future<void> m_pending;
};

TEST(CaptureClockRaceTest, APauseThatBeginsWhileTheDurationIsReadIsNotCountedAsRecorded)
{
    auto chronometer = std::make_shared<InterleavingChronometer>();
    CaptureClock clock{chronometer};
    clock.Start();
    chronometer->Set(500ms);

    // The recording is paused at 0.5 s and the time moves on to 5 s while the duration is read.
    chronometer->OnNextNow([&] {
        // Pause reads 500 ms before the time moves on. Whether it gets in before or after the
        // reading, the duration must be 500 ms; pauses and time taken at different moments could
        // give 5 s.
        clock.Pause();
        chronometer->Set(5s);
    });
    EXPECT_EQ(500ms, clock.GetDuration());
    chronometer->Settle();
    EXPECT_EQ(500ms, clock.GetDuration());
}

TEST_F(CaptureClockTest, PauseBeforeStartIsDiscardedByTheStart)
{
    At(1s);
    clock.Pause();
    // An end of zero marks a pause that is still open.
    EXPECT_EQ((Pauses{{1s, 0us}}), clock.GetAllPauses());
    At(2s);
    clock.Start();
    EXPECT_EQ((Pauses{{0us, 2s}}), clock.GetAllPauses());
}

TEST_F(CaptureClockTest, ResumeWithoutAnOpenPauseChangesNothing)
{
    At(1s);
    clock.Start();
    At(2s);
    clock.Resume();
    // The first pause is already closed, so its end must stay at 1 s and not move to 2 s.
    EXPECT_EQ((Pauses{{0us, 1s}}), clock.GetAllPauses());
}

struct IntersectionCase
{
    const char* name;
    std::chrono::microseconds from;
    std::chrono::microseconds to;
    Pauses expected;
};

class CaptureClockIntersectionTest : public CaptureClockTest, public testing::WithParamInterface<IntersectionCase>
{
};

// Pauses: (0, 1 s) before the start, (3 s, 5 s) closed, (8 s, open).
TEST_P(CaptureClockIntersectionTest, FindsThePausesThatTouchTheSpan)
{
    // The chronometer stops at 8 s while some spans reach 12 s, so an open pause takes its end
    // from the span and not from the current time.
    At(1s);
    clock.Start();
    At(3s);
    clock.Pause();
    At(5s);
    clock.Resume();
    At(8s);
    clock.Pause();

    EXPECT_EQ(GetParam().expected, clock.GetIntersectionPauses(GetParam().from, GetParam().to)) << GetParam().name;
}

// A pause that only touches an end of the span is left out: 3 s to 5 s does not meet 5 s to 6 s.
// The tests are named by index because the case names hold spaces and commas, which test names may
// not contain.
INSTANTIATE_TEST_SUITE_P(
    Spans, CaptureClockIntersectionTest,
    testing::Values(IntersectionCase{"between pauses", 6s, 7s, {}},
                    IntersectionCase{"closed pause ending at from", 5s, 6s, {}},
                    IntersectionCase{"pause beginning at to", 2s, 3s, {}},
                    IntersectionCase{"inside a closed pause, unclipped", 4s, 4500ms, {{3s, 5s}}},
                    IntersectionCase{"open pause ends at to", 9s, 10s, {{8s, 10s}}},
                    IntersectionCase{"open pause begun before to", 7s, 8500ms, {{8s, 8500ms}}},
                    IntersectionCase{"everything from zero", 0s, 12s, {{0s, 1s}, {3s, 5s}, {8s, 12s}}},
                    IntersectionCase{"pre-start pause", 500ms, 2s, {{0s, 1s}}}),
    [](const testing::TestParamInfo<IntersectionCase>& info) { return "Case" + std::to_string(info.index); });
}
