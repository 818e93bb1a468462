// The alignment measure on made-up recordings: a content painting at 27 frames a second with a
// click every 27th frame, grabbed at 30 frames a second in stretches separated by pauses.

#include <Lumetra/Testing/ClickSync.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using namespace Lumetra::Testing;

constexpr double CONTENT_PERIOD = 1.0 / 27;
constexpr double GRAB_PERIOD = 1.0 / 30;
constexpr double LATENCY = 0.045;
constexpr std::int64_t ORIGIN_NS = 5'000'000'000;

std::int64_t PaintNs(long frame)
{
    return ORIGIN_NS + static_cast<std::int64_t>(std::llround(frame * CONTENT_PERIOD * 1e9));
}

// Each stretch: real seconds recorded, then the pause after it. Sound of stretch k is `audioLate[k]`
// behind the picture; the file's clock runs `clockRate` times real time and leaves `gap` seconds
// at every pause. The pictures lie on the file's frame grid: a pause that begins inside a frame
// slot leaves that slot to the first picture after the resume, while the sound before the pause
// runs on into it.
struct Made
{
    RecordedTrack track;
    std::vector<ContentClick> clicks;
};

// `player` may change when a click was queued and the stream's latency then; the click is heard
// after both.
Made MakeRecording(const std::vector<std::pair<double, double>>& stretches, const std::vector<double>& audioLate,
                   double clockRate = 1.0, double gap = 0.0, const std::function<void(ContentClick&)>& player = {})
{
    constexpr double EPSILON = 1e-9;
    Made made;
    for (long frame = 0; frame < 40 * 27; frame += 27)
    {
        made.clicks.push_back({frame, PaintNs(frame), static_cast<std::int64_t>(LATENCY * 1e9)});
        if (player)
            player(made.clicks.back());
    }
    double real = 0.3; // content seconds since ORIGIN
    double file = 0.0;
    for (std::size_t k = 0; k < stretches.size(); ++k)
    {
        const double begin = real;
        const double fileBegin = file;
        const double fileEnd = fileBegin + stretches[k].first * clockRate;
        const bool last = k + 1 == stretches.size();
        // The slots from the one the stretch begins in up to the last one that ends before the
        // pause (the last stretch's end has no pause after it).
        for (long slot = static_cast<long>(std::floor(fileBegin / GRAB_PERIOD + EPSILON));
             last ? slot * GRAB_PERIOD < fileEnd - EPSILON : (slot + 1) * GRAB_PERIOD <= fileEnd + EPSILON; ++slot)
        {
            const double pts = slot * GRAB_PERIOD;
            const double shown = begin + std::max(0.0, pts - fileBegin) / clockRate;
            made.track.frames.push_back({pts, static_cast<long>(std::floor(shown / CONTENT_PERIOD + EPSILON))});
        }
        real = begin + stretches[k].first;
        for (const ContentClick& click : made.clicks)
        {
            const double heard = static_cast<double>(click.queued - ORIGIN_NS + click.latencyNs) * 1e-9 + audioLate[k];
            if (heard >= begin && heard < real)
                made.track.onsets.push_back(fileBegin + (heard - begin) * clockRate);
        }
        real += stretches[k].second;
        file = fileEnd + (last ? 0.0 : gap);
    }
    made.track.duration = file;
    return made;
}

ClickSync Measure(const Made& made)
{
    return MeasureClickSync(made.track, [](long frame) { return frame >= 0 ? PaintNs(frame) : -1; }, made.clicks);
}

TEST(ClickSync, InStepRecordingsMeasureNoOffsetAndTheirRealDuration)
{
    const Made made = MakeRecording({{3.2, 1.0}, {1.4, 0.6}, {2.5, 0.0}}, {0.0, 0.0, 0.0});
    const ClickSync sync = Measure(made);
    ASSERT_EQ(sync.stretches.size(), 3u);
    EXPECT_GE(sync.clicks.size(), 5u);
    EXPECT_TRUE(sync.strays.empty());
    EXPECT_LT(sync.largestRelativeMs(), 4.0);
    EXPECT_NEAR(sync.clicks.front().absoluteMs, LATENCY * 1000, 4.0);
    EXPECT_NEAR(sync.realSeconds, sync.fileSeconds, 0.001);
    for (const RecordedStretch& stretch : sync.stretches)
    {
        EXPECT_GT(stretch.agreeing, 0.95);
        // Half the beat between 27 and 30 frames a second is 1.85 ms.
        EXPECT_LT(stretch.uncertainty, 0.0025);
    }
    // The fits' uncertainty covers what they are off by: the sound is in step with every picture.
    for (const ClickOffset& click : sync.clicks)
        EXPECT_LE(std::abs(click.relativeMs), click.uncertaintyMs + 1e-6)
            << "the click of frame " << click.frame << " at " << click.onset << " s";
}

// The content's player held up: one click taken 60 ms after its paint, the stream run dry by then
// (latency 0), so that it is heard 15 ms later than the others. The content's delay is its own,
// not the recording's.
TEST(ClickSync, AClickTheContentQueuedLateIsMeasuredFromItsOwnDelay)
{
    constexpr long LATE = 5 * 27;
    const Made made = MakeRecording({{3.2, 1.0}, {2.5, 0.0}}, {0.0, 0.0}, 1.0, 0.0, [](ContentClick& click) {
        if (click.frame != LATE)
            return;
        click.queued += 60'000'000;
        click.latencyNs = 0;
    });
    const ClickSync sync = Measure(made);
    const auto late = std::find_if(sync.clicks.begin(), sync.clicks.end(),
                                   [](const ClickOffset& click) { return click.frame == LATE; });
    ASSERT_NE(late, sync.clicks.end()) << "the late click is heard in the made-up recording";
    EXPECT_NEAR(late->queuedMs, 60.0, 1e-3);
    EXPECT_NEAR(late->absoluteMs - sync.clicks.front().absoluteMs, 15.0, 4.0);
    for (const ClickOffset& click : sync.clicks)
        EXPECT_LE(std::abs(click.relativeMs), click.uncertaintyMs + 1e-6)
            << "the click of frame " << click.frame << " at " << click.onset << " s";
}

// Sound that slips by 50 ms at the second pause, a file clock running 2% fast and time left out
// of the file at a pause.
TEST(ClickSync, SoundSlippingAtAPauseAFastClockAndAGapAreMeasured)
{
    const ClickSync slipped = Measure(MakeRecording({{3.2, 1.0}, {2.4, 0.6}, {2.5, 0.0}}, {0.0, 0.0, 0.05}));
    ASSERT_EQ(slipped.stretches.size(), 3u);
    EXPECT_NEAR(slipped.largestRelativeMs(), 50.0, 4.0);
    EXPECT_NEAR(slipped.clicks.back().relativeMs, 50.0, 4.0);
    EXPECT_LT(std::abs(slipped.clicks.front().relativeMs), 1e-9);

    const ClickSync fast = Measure(MakeRecording({{4.0, 1.0}, {4.0, 0.0}}, {0.0, 0.0}, 1.02));
    ASSERT_EQ(fast.stretches.size(), 2u);
    EXPECT_LT(fast.stretches[0].agreeing, 0.8);

    const ClickSync gap = Measure(MakeRecording({{2.0, 1.0}, {2.0, 0.0}}, {0.0, 0.0}, 1.0, 0.1));
    EXPECT_NEAR(gap.fileSeconds - gap.realSeconds, 0.1, 0.002);
    EXPECT_LT(gap.largestRelativeMs(), 4.0);
}

// A pause that begins 27 ms into a frame slot: the click heard 12 ms into that slot, before the
// pause, is the stretch's before it, although the next stretch's first picture comes earlier in
// the file.
TEST(ClickSync, AClickJustBeforeAPauseInsideAFrameSlotIsMeasuredAgainstItsOwnStretch)
{
    const Made made = MakeRecording({{2.76, 1.3}, {2.5, 0.0}}, {0.0, 0.0});
    ASSERT_NE(std::find_if(made.track.onsets.begin(), made.track.onsets.end(),
                           [](double onset) { return onset > 82 * GRAB_PERIOD && onset < 2.76; }),
              made.track.onsets.end())
        << "the made-up recording has a click inside the slot the pause begins in";
    const ClickSync sync = Measure(made);
    ASSERT_EQ(sync.stretches.size(), 2u);
    EXPECT_TRUE(sync.strays.empty());
    EXPECT_EQ(sync.clicks.size(), made.track.onsets.size());
    for (const ClickOffset& click : sync.clicks)
        EXPECT_LT(std::abs(click.relativeMs), 4.0) << "the click of frame " << click.frame << " at " << click.onset << " s";
}
}
