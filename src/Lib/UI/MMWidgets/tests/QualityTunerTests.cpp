// The size tuner of the upload dialogs: bitrate range, sizes and rewriting the preset for a size.

#include "FakeMedia.h"
#include "TestPresets.h"

#include <MMWidgets/QualityTunerPreset.h>
#include <MultiMedia/PresetAccessor.h>

#include <Korvel/Conf/DefaultVideoBitrate.h>

#include <gtest/gtest.h>

namespace
{
using namespace MMWidgetsTesting;
using Korvel::Rv::Bits;
using Korvel::Rv::Bytes;
using Korvel::Rv::QualityTunerPreset;
using Korvel::Rv::MultiMedia::PresetAccessor;

constexpr long long TIMELINE = 2592000000000LL;

class QualityTunerPresetTest : public testing::Test
{
protected:
    // 60 s of 1280x720 at 30 fps with sound; an MP4 preset whose sound is 128000 bit/s.
    void SetUp() override
    {
        IPresetMutator::AudioSettings audio;
        audio.bitrate = 128000;
        tuner.SetPreset(WithAudio("mp4_h_264", audio));
        tuner.SetStreams({new FakeVideoStream(1280, 720, 30, 60), new FakeAudioStream(60)});
        tuner.SetPresetChangeCallback([this](PresetPtr preset, const Bytes& size) {
            changes.push_back(preset);
            sizes.push_back(size.count());
        });
    }

    std::int64_t WrittenVideoBitrate() const
    {
        return static_cast<std::int64_t>(PresetAccessor(changes.back()).VideoBitrate().value_or(0));
    }

    QualityTunerPreset tuner;
    std::vector<PresetPtr> changes;
    std::vector<std::int64_t> sizes;
};

TEST_F(QualityTunerPresetTest, RangeComesFromTheProposalForTheSourceFrame)
{
    const std::int64_t proposed = Korvel::Conf::GetDefaultVideoBitrate("h264", 1280, 720, 30.0, -1);
    ASSERT_TRUE(tuner.CanBeTuned());
    EXPECT_EQ(tuner.GetDefaultBitrate().count(), proposed);
    EXPECT_EQ(tuner.GetCurrentBitrate().count(), proposed);
    EXPECT_EQ(tuner.GetMinBitrate().count(), proposed / 5);
    EXPECT_EQ(tuner.GetMaxBitrate().count(), 4 * proposed);
    // Both streams count: 60 s of video at the proposal and of sound at 128000 bit/s.
    EXPECT_EQ(tuner.GetCurrentSize().count(), 60 * proposed / 8 + 960000);
    // The smallest size takes every stream at the bottom of its range (AAC: 32000 bit/s).
    EXPECT_EQ(tuner.GetMinSize().count(), 60 * (proposed / 5) / 8 + 60 * 32000 / 8);
}

// The sound takes 960000 of 30000000 bytes: the video gets
// ((30000000 - 960000) x 1000000 / 60000000) x 8 bit/s.
TEST_F(QualityTunerPresetTest, SetSizeGivesTheVideoWhatTheOtherStreamsLeave)
{
    tuner.SetSize(Bytes(30000000));
    EXPECT_EQ(tuner.GetCurrentBitrate().count(), 3872000);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(WrittenVideoBitrate(), 3872000);
    EXPECT_EQ(PresetAccessor(changes.back()).VideoBitrateMode().value_or(""), "cbr");
    EXPECT_EQ(sizes.back(), tuner.GetCurrentSize().count());

    // Far below and far above the range: held to its ends.
    tuner.SetSize(Bytes(1000));
    EXPECT_EQ(tuner.GetCurrentBitrate(), tuner.GetMinBitrate());
    tuner.SetSize(Bytes(100000000000LL));
    EXPECT_EQ(tuner.GetCurrentBitrate(), tuner.GetMaxBitrate());
}

TEST_F(QualityTunerPresetTest, CutsShrinkTheSizesAndNeverMakeThemNegative)
{
    const std::int64_t whole = tuner.GetCurrentSize().count();
    tuner.SetCutIntervals({{0, 20000000}, {50000000, TIMELINE}}); // 30 s removed
    EXPECT_EQ(tuner.GetCurrentSize().count(), whole / 2);

    tuner.SetCutIntervals({{0, 0}}); // everything removed, and far more than the recording
    EXPECT_EQ(tuner.GetCurrentSize().count(), 0);
    EXPECT_EQ(tuner.GetMaxSize().count(), 0);
    const Bits before = tuner.GetCurrentBitrate();
    tuner.SetSize(Bytes(30000000));
    EXPECT_EQ(tuner.GetCurrentBitrate(), before) << "no time is left to spread a size over";
    EXPECT_TRUE(changes.empty());
}

TEST_F(QualityTunerPresetTest, SetBitrateClampsUnlessToldNot)
{
    const Bits above(tuner.GetMaxBitrate().count() + 1000);
    tuner.SetBitrate(above, false);
    EXPECT_EQ(tuner.GetCurrentBitrate(), tuner.GetMaxBitrate());
    tuner.SetBitrate(above, true);
    EXPECT_EQ(tuner.GetCurrentBitrate(), above);
    EXPECT_EQ(WrittenVideoBitrate(), above.count());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(QualityTunerPresetTest, AnUntunablePresetStaysAsItIs)
{
    tuner.SetPreset(CataloguePreset("gif"));
    EXPECT_FALSE(tuner.CanBeTuned());
    tuner.SetSize(Bytes(30000000));
    tuner.SetBitrate(Bits(1000000), true);
    EXPECT_TRUE(changes.empty());

    QualityTunerPreset empty;
    EXPECT_FALSE(empty.CanBeTuned());
    EXPECT_EQ(empty.GetCurrentBitrate().count(), 0);
    EXPECT_EQ(empty.GetMaxSize().count(), 0);
}

// An audio-only preset on the same recording tunes the sound within the codec's range.
TEST_F(QualityTunerPresetTest, AudioPresetTunesTheSound)
{
    tuner.SetPreset(CataloguePreset("mp3"));
    ASSERT_TRUE(tuner.CanBeTuned());
    EXPECT_EQ(tuner.GetMinBitrate().count(), 32000);
    EXPECT_EQ(tuner.GetMaxBitrate().count(), 320000);
    EXPECT_EQ(tuner.GetDefaultBitrate().count(), 192000);
    tuner.SetSize(Bytes(960000));
    EXPECT_EQ(tuner.GetCurrentBitrate().count(), 128000);
}
}
