// The trim state over real decoded streams of the colour-seconds fixture.

#include "ColourSeconds.h"

#include "Korvel/Rv/Module/Editing/UI/CutFilterState.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using Korvel::Rv::Module::Editing::UI::CutFilterState;
using ColourSeconds::SECOND;
using Spans = CutFilterState::Spans;
constexpr long long END = Korvel::Proc::SettingsFilterCutController::END_OF_ANY_RECORDING;

struct Cut
{
    std::string colours; // one letter a second
    long long videoEnd;
    long long audioLength;
};

// Reads the cut of fresh decoders of the fixture.
Cut ReadCut(CutFilterState& state, const std::string& clip)
{
    state.ReleaseSourceStreams();
    state.KeepSourceStreams(ColourSeconds::DecodedVideo(clip), ColourSeconds::DecodedAudio(clip));
    const auto streams = state.CutStreams();
    Cut cut{};
    const std::string frames = ColourSeconds::ReadColours(streams.first, &cut.videoEnd);
    for (size_t i = 0; i < frames.size(); i += ColourSeconds::FPS)
        cut.colours += frames[i];
    EXPECT_TRUE(std::regex_match(frames, std::regex("(r+)?(g+)?(b+)?(w+)?"))) << frames;
    cut.audioLength = ColourSeconds::AudioLength(streams.second);
    return cut;
}
}

TEST(CutFilterState, BeforeTheFirstResetNothingIsKept)
{
    CutFilterState state;
    EXPECT_TRUE(state.GetCutIntervals().empty());
    state.Replace(CutFilterState::Untrimmed());
    EXPECT_EQ(state.GetCutIntervals(), (Spans{{0, END}}));
}

// Removals are given in times of the result seen so far: removing second 1..2 twice takes out
// green, then blue. Putting earlier settings back restores the kept spans and the streams.
TEST(CutFilterState, RemovalsInResultTimeCutTheSourceStreams)
{
    const std::string clip = ColourSeconds::Path();
    ASSERT_FALSE(clip.empty());
    CutFilterState state;
    state.Replace(CutFilterState::Untrimmed());
    const auto untrimmed = state.GetSettings();
    Cut cut = ReadCut(state, clip);
    EXPECT_EQ(cut.colours, "rgbw");

    state.RemoveResultSpan(1 * SECOND, 2 * SECOND);
    EXPECT_EQ(state.GetCutIntervals(), (Spans{{0, 1 * SECOND}, {2 * SECOND, END}}));
    const auto withoutGreen = state.GetSettings();
    cut = ReadCut(state, clip);
    EXPECT_EQ(cut.colours, "rbw");
    EXPECT_NEAR(cut.videoEnd, 3 * SECOND, SECOND / ColourSeconds::FPS);
    EXPECT_NEAR(cut.audioLength, 3 * SECOND, SECOND / 20);

    state.RemoveResultSpan(1 * SECOND, 2 * SECOND);
    EXPECT_EQ(state.GetCutIntervals(), (Spans{{0, 1 * SECOND}, {3 * SECOND, END}}));
    EXPECT_EQ(ReadCut(state, clip).colours, "rw");

    state.Replace(withoutGreen);
    EXPECT_EQ(state.GetCutIntervals(), (Spans{{0, 1 * SECOND}, {2 * SECOND, END}}));
    EXPECT_EQ(ReadCut(state, clip).colours, "rbw");
    state.Replace(untrimmed);
    EXPECT_EQ(ReadCut(state, clip).colours, "rgbw");
}

// The first streams kept stay the sources until they are released: later removals cut the
// uncut streams, not the player's already cut ones.
TEST(CutFilterState, SourceStreamsAreTakenOnceUntilReleased)
{
    const std::string clip = ColourSeconds::Path();
    ASSERT_FALSE(clip.empty());
    CutFilterState state;
    state.Replace(CutFilterState::Untrimmed());
    const auto video = ColourSeconds::DecodedVideo(clip);
    state.KeepSourceStreams(video, nullptr);
    state.KeepSourceStreams(ColourSeconds::DecodedVideo(clip), ColourSeconds::DecodedAudio(clip));
    auto streams = state.CutStreams();
    EXPECT_TRUE(streams.first);
    EXPECT_TRUE(streams.second) << "audio was still unset";
    state.ReleaseSourceStreams();
    streams = state.CutStreams();
    EXPECT_FALSE(streams.first);
    EXPECT_FALSE(streams.second);
    EXPECT_EQ(video->GetRefCount(), 1);
}
