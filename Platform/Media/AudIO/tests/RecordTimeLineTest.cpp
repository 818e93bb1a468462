// The reader's time line on a chronometer the test sets: after a stall filled with silence, the
// backlog the source hands over in pieces keeps only its newest frames, each at the time it was
// taken; a source that went quiet without a backlog loses nothing it hands over after the silence.

#include "RecordTimeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <vector>

using Korvel::AudIO::Details::RecordTimeLine;

namespace
{
// One frame a millisecond, so that frame counts, milliseconds and sample values agree.
constexpr int RATE = 1000;
constexpr std::size_t PACKET_FRAMES = 20;

class SetChronometer : public Korvel::Time::IChronometer
{
public:
    time_point Now() const override { return time_point(GetCurrentTimeStamp()); }
    std::chrono::microseconds GetCurrentTimeStamp() const override { return std::chrono::microseconds(m_us.load()); }
    void SetMs(double ms) { m_us = static_cast<std::int64_t>(ms * 1000); }

private:
    std::atomic<std::int64_t> m_us{0};
};

// Where each frame went: a real frame carries the millisecond it was taken at as its value.
struct PlacedFrame
{
    std::int64_t stampMs;
    std::int16_t taken; // -1: silence
};

class RecordTimeLineTest : public testing::Test
{
protected:
    // A source that hands over, every 20 ms, what it took since it last handed over (as a monitor
    // does); the reader looks for a silent source every 10 ms, as its Read does.
    void RunSource(int untilMs)
    {
        for (int ms = NextTick(); ms < untilMs; ms += 10)
        {
            chronometer->SetMs(ms);
            if (ms % 20 == 0)
                HandOver(ms, 20);
            LookForSilence();
        }
    }

    // Hands over the frames taken up to `untilMs` in pieces of `pieceMs`, the chronometer moving
    // `spreadMs` from piece to piece.
    void HandOver(int untilMs, int pieceMs, double spreadMs = 0)
    {
        double now = NowMs();
        while (taken < untilMs)
        {
            std::vector<std::int16_t> samples;
            for (; taken < untilMs && static_cast<int>(samples.size()) < pieceMs; ++taken)
                samples.push_back(static_cast<std::int16_t>(taken));
            timeLine.Deliver(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(std::int16_t));
            now += spreadMs;
            chronometer->SetMs(now);
        }
    }

    // The source hands over nothing until `untilMs`.
    void Stall(int untilMs)
    {
        for (int ms = NextTick(); ms < untilMs; ms += 10)
        {
            chronometer->SetMs(ms);
            LookForSilence();
        }
        chronometer->SetMs(untilMs);
    }

    double NowMs() const { return static_cast<double>(chronometer->GetCurrentTimeStamp().count()) / 1000; }
    int NextTick() const { return (static_cast<int>(NowMs()) / 10 + 1) * 10; }

    void LookForSilence()
    {
        if (timeLine.Lag() > RecordTimeLine::SILENCE_LAG)
            timeLine.FillSilence();
    }

    void Stall(int fromMs, int toMs)
    {
        for (int ms = fromMs; ms < toMs; ms += 10)
        {
            chronometer->SetMs(ms);
            LookForSilence();
        }
    }

    std::vector<PlacedFrame> RealFrames() const
    {
        std::vector<PlacedFrame> real;
        for (const PlacedFrame& frame : placed)
            if (frame.taken >= 0)
                real.push_back(frame);
        return real;
    }

    std::shared_ptr<SetChronometer> chronometer = std::make_shared<SetChronometer>();
    int taken = 0; // the source's frames taken and handed over, one a millisecond from 0
    std::vector<PlacedFrame> placed;
    std::int64_t end = 0; // where the last piece ended (µs)
    bool contiguous = true;
    RecordTimeLine timeLine{chronometer, RATE, sizeof(std::int16_t), PACKET_FRAMES, "test source",
                            [this](const std::uint8_t* data, std::size_t frames, std::int64_t stamp, std::int64_t duration) {
                                contiguous = contiguous && stamp == end && duration == static_cast<std::int64_t>(frames) * 1000;
                                end = stamp + duration;
                                const auto* samples = reinterpret_cast<const std::int16_t*>(data);
                                for (std::size_t i = 0; i < frames; ++i)
                                    placed.push_back({stamp / 1000 + static_cast<std::int64_t>(i),
                                                      samples ? samples[i] : static_cast<std::int16_t>(-1)});
                                return true;
                            }};
};

struct BacklogCase
{
    const char* name;
    int stallMs;     // the source hands over nothing for this long
    int pieceMs;     // then its backlog comes in pieces of this size
    double spreadMs; // this far apart
};

class RecordTimeLineBacklogTest : public RecordTimeLineTest, public testing::WithParamInterface<BacklogCase>
{
};

TEST_P(RecordTimeLineBacklogTest, EveryFrameKeptAfterAStallLiesWhereItWasTaken)
{
    const BacklogCase& c = GetParam();
    timeLine.Start();
    RunSource(1000);
    // Held up: no frame comes, the reader fills the time with silence. Then the server hands
    // over everything it held back, and goes on as before.
    const int resumed = 1000 + c.stallMs;
    Stall(resumed);
    HandOver(resumed, c.pieceMs, c.spreadMs);
    RunSource(resumed + 1000);
    timeLine.Flush();

    ASSERT_TRUE(contiguous) << c.name;
    const std::vector<PlacedFrame> real = RealFrames();
    ASSERT_FALSE(real.empty());
    int misplaced = 0;
    for (const PlacedFrame& frame : real)
        if (std::abs(frame.stampMs - frame.taken) > 2 && misplaced++ == 0)
            ADD_FAILURE() << c.name << ": the frame taken at " << frame.taken << " ms lies at " << frame.stampMs << " ms";
    EXPECT_EQ(0, misplaced) << c.name;
    // The newest frames of the backlog, those the silence does not cover, are kept.
    const auto lastBeforeResume = std::find_if(real.begin(), real.end(), [&](const PlacedFrame& frame) {
        return frame.taken == resumed - 1;
    });
    EXPECT_NE(real.end(), lastBeforeResume) << c.name << ": the newest frame of the backlog is lost";
    EXPECT_NEAR(static_cast<double>(timeLine.Lag()), 0.0, 25000.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, RecordTimeLineBacklogTest,
    testing::Values(BacklogCase{"one piece", 330, 400, 0}, BacklogCase{"5 ms pieces at once", 330, 5, 0.01},
                    BacklogCase{"5 ms pieces over 20 ms", 450, 5, 0.25},
                    BacklogCase{"two silences, 20 ms pieces", 520, 20, 0.1}),
    [](const testing::TestParamInfo<BacklogCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RecordTimeLineTest, ASourceThatWentQuietLosesNothingItHandsOverAfterTheSilence)
{
    timeLine.Start();
    RunSource(1000);
    // It speaks again with what it takes from then on, nothing of the quiet time.
    Stall(1400);
    taken = 1400;
    RunSource(2000);
    timeLine.Flush();

    ASSERT_TRUE(contiguous);
    // Only what the silence already covers goes (the reader filled up to 1410 ms).
    const std::vector<PlacedFrame> real = RealFrames();
    const auto after = std::count_if(real.begin(), real.end(), [](const PlacedFrame& frame) { return frame.taken >= 1410; });
    EXPECT_EQ(1980 - 1410, after) << "every frame handed over after the silence is kept";
    for (const PlacedFrame& frame : real)
        ASSERT_LE(std::abs(frame.stampMs - frame.taken), 2) << "the frame taken at " << frame.taken << " ms";
}
} // namespace
