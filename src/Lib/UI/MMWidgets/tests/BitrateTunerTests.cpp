// The quality slider's bitrate table and the file-size estimate of the output preset chooser.

#include "FakeMedia.h"
#include "TestPresets.h"

#include <MMWidgets/BitrateTuner.h>

#include <Korvel/Conf/DefaultVideoBitrate.h>
#include <MuxerFactory/Testing/MediaCore.h>

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace MMWidgetsTesting;
using Korvel::Conf::GetDefaultVideoBitrate;
using Korvel::Rv::MultiMedia::BitrateTuner;

constexpr long long TIMELINE = 2592000000000LL;

class BitrateTunerTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { MuxerFactoryTesting::StartMediaCoreWithMuxer(); }

    // A source with the given video (and 128 kbit/s of sound) that the tuner describes.
    void UseSource(std::uint32_t width, std::uint32_t height, long long fps, std::int64_t seconds,
                   std::int64_t videoBitrate = 0, std::string file = "/nonexistent/recording.mp4")
    {
        project = std::make_shared<FakeProject>(std::move(file));
        builder = std::make_shared<FakeStreamsBuilder>(
            new FakeVideoStream(width, height, fps, seconds, videoBitrate), new FakeAudioStream(seconds, 128000));
        tuner.SetProject(project, builder);
    }

    std::shared_ptr<Korvel::Rv::ConvertationSettings> settings = NewConvertationSettings();
    BitrateTuner tuner{settings};
    std::shared_ptr<FakeProject> project;
    std::shared_ptr<FakeStreamsBuilder> builder;
};

TEST_F(BitrateTunerTest, AudioPresetsStepFrom320000DownTo152000WhateverTheSource)
{
    tuner.SetPreset(CataloguePreset("mp3"));
    EXPECT_EQ(tuner.GetBitrate(4).count(), 320000);
    EXPECT_EQ(tuner.GetBitrate(5).count(), 314000);
    EXPECT_EQ(tuner.GetBitrate(32).count(), 152000);
    UseSource(3840, 2160, 60, 10, 50000000);
    EXPECT_EQ(tuner.GetBitrate(4).count(), 320000);
    EXPECT_EQ(tuner.GetBitrate(32).count(), 152000);
    EXPECT_TRUE(tuner.CanBeTuned());
    EXPECT_THROW(tuner.GetBitrate(3), std::out_of_range);
    EXPECT_THROW(tuner.GetSize(33), std::out_of_range);
}

TEST_F(BitrateTunerTest, VideoTableFollowsTheCodecProposalWithTheBestQualityAtKeyFour)
{
    tuner.SetPreset(WithVideo("mp4_h_264", CustomVideo(1280, 720, 30)));
    for (int q = 4; q <= 32; ++q)
        EXPECT_EQ(tuner.GetBitrate(q).count(), GetDefaultVideoBitrate("h264", 1280, 720, 30.0, q)) << q;
    EXPECT_GT(tuner.GetBitrate(4), tuner.GetBitrate(18));
    EXPECT_GT(tuner.GetBitrate(18), tuner.GetBitrate(32));
}

// H.264 allows at most 50000000 bit/s: only key 4 is held to it, the next keys keep the proposal.
TEST_F(BitrateTunerTest, OnlyTheEndsAreClampedToTheCodecRange)
{
    tuner.SetPreset(WithVideo("mp4_h_264", CustomVideo(4096, 2160, 60)));
    ASSERT_GT(GetDefaultVideoBitrate("h264", 4096, 2160, 60.0, 5), 50000000);
    EXPECT_EQ(tuner.GetBitrate(4).count(), 50000000);
    EXPECT_EQ(tuner.GetBitrate(5).count(), GetDefaultVideoBitrate("h264", 4096, 2160, 60.0, 5));

    // 100000 bit/s at least: a tiny frame is raised at key 32 only.
    tuner.SetPreset(WithVideo("mp4_h_264", CustomVideo(64, 64, 5)));
    EXPECT_EQ(tuner.GetBitrate(32).count(), 100000);
    EXPECT_EQ(tuner.GetBitrate(31).count(), GetDefaultVideoBitrate("h264", 64, 64, 5.0, 31));
}

// GIF has no bitrate bound (the constraint helper answers 0 and 0): the table keeps its one value
// instead of a zero bitrate at key 4.
TEST_F(BitrateTunerTest, GifHasOneBitrateForEveryKeyAndNoBoundToClampTo)
{
    UseSource(640, 480, 10, 10);
    tuner.SetPreset(CataloguePreset("gif"));
    const auto first = tuner.GetBitrate(4);
    EXPECT_EQ(first.count(), GetDefaultVideoBitrate("gif", 640, 480, 10.0, 4));
    EXPECT_GT(first.count(), 0);
    for (int q = 4; q <= 32; ++q)
        EXPECT_EQ(tuner.GetBitrate(q), first) << q;
    EXPECT_FALSE(tuner.CanBeTuned());
}

TEST_F(BitrateTunerTest, FrameRateZeroFollowsTheSourceAndGifStopsAtFifteen)
{
    UseSource(640, 480, 60, 10);
    tuner.SetPreset(CataloguePreset("gif"));
    EXPECT_EQ(tuner.GetBitrate(4).count(), GetDefaultVideoBitrate("gif", 640, 480, 15.0, 4));
    tuner.SetPreset(CataloguePreset("mp4_h_264"));
    EXPECT_EQ(tuner.GetBitrate(4).count(), GetDefaultVideoBitrate("h264", 640, 480, 60.0, 4));
}

// The codec proposes 10000000 bit/s at key 4 for 1250x1000 at 50 fps; a recording made at twice
// that doubles every entry.
TEST_F(BitrateTunerTest, ARicherSourceScalesTheWholeTable)
{
    ASSERT_EQ(GetDefaultVideoBitrate("h264", 1250, 1000, 50.0, 4), 10000000);
    UseSource(1250, 1000, 50, 10, 20000000);
    tuner.SetPreset(CataloguePreset("mp4_h_264"));
    for (int q : {4, 18, 32})
        EXPECT_EQ(tuner.GetBitrate(q).count(), 2 * GetDefaultVideoBitrate("h264", 1250, 1000, 50.0, q)) << q;

    UseSource(1250, 1000, 50, 10, 5000000);
    EXPECT_EQ(tuner.GetBitrate(4).count(), 10000000);
}

TEST_F(BitrateTunerTest, SizeIsTheKeptSecondsAtTheTableBitrate)
{
    // 1000000 bit/s at key 32: 1000x1000 at 50 fps with the weight 4.
    UseSource(1000, 1000, 50, 10);
    tuner.SetPreset(WithVideo("mp4_h_264", CustomVideo(1000, 1000, 50)));
    ASSERT_EQ(tuner.GetBitrate(32).count(), 1000000);
    EXPECT_EQ(tuner.GetSize(32), 10 * 1000000 / 8);

    tuner.SetCutIntervals({{0, 2000000}, {5000000, TIMELINE}});
    EXPECT_EQ(tuner.GetSize(32), 875000);
    tuner.SetCutIntervals({});
    EXPECT_EQ(tuner.GetSize(32), 1250000);

    // Removed time counts against the whole timeline: more than the recording is never negative.
    tuner.SetCutIntervals({{0, 2000000}});
    EXPECT_EQ(tuner.GetSize(32), 0);
}

TEST_F(BitrateTunerTest, ResetForgetsPresetAndProjectButKeepsTheCuts)
{
    UseSource(1000, 1000, 50, 10);
    tuner.SetCutIntervals({{0, 2000000}, {5000000, TIMELINE}});
    tuner.SetPreset(WithVideo("mp4_h_264", CustomVideo(1000, 1000, 50)));
    tuner.Reset();
    EXPECT_THROW(tuner.GetBitrate(32), std::out_of_range);
    EXPECT_FALSE(tuner.CanBeTuned());
    tuner.SetProject(project, builder);
    tuner.SetPreset(WithVideo("mp4_h_264", CustomVideo(1000, 1000, 50)));
    EXPECT_EQ(tuner.GetSize(32), 875000);
}

// With Velocopy the packets are copied: the estimate is the recording's file less the removed
// seconds at the source's bitrates, the same for every key.
TEST_F(BitrateTunerTest, VelocopyEstimateIsTheSourceFileLessTheRemovedPart)
{
    const std::string file = MediaFixtures::Folder() + "/velocopy_source.mp4";
    ASSERT_TRUE(MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=s=320x240:r=30:d=10", "-f", "lavfi", "-i",
                                          "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264",
                                          "-preset", "ultrafast", "-profile:v", "baseline", "-g", "30", "-keyint_min", "30",
                                          "-sc_threshold", "0", "-pix_fmt",
                                          "yuv420p", "-c:a", "aac"},
                                         file));
    const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(file));
    UseSource(320, 240, 30, 10, 100000, file);
    tuner.SetPreset(CataloguePreset("mp4_h_264"));
    // The copy check answers from a worker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tuner.IsVelocopyAvailable(); }, 30000));
    tuner.SetCutIntervals({{0, 2000000}, {5000000, TIMELINE}});
    const std::int64_t expected = fileSize - (100000 + 128000) * 3 / 8;
    ASSERT_GT(expected, 0);
    EXPECT_EQ(tuner.GetSize(4), expected);
    EXPECT_EQ(tuner.GetSize(32), expected);

    tuner.SetVelocopyUsageDisabled(true);
    EXPECT_FALSE(tuner.IsVelocopyAvailable());
    EXPECT_EQ(tuner.GetSize(32), 7 * tuner.GetBitrate(32).count() / 8);

    tuner.SetVelocopyUsageDisabled(false);
    settings->SetVelocopyEnabled(false);
    EXPECT_FALSE(tuner.IsVelocopyAvailable()) << "the settings switch rebuilds the table";
}
}
