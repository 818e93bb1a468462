// Qualities 0 to 9 map to the recording formats; anything else is refused.

#include <Korvel/AudIO/AudioMetrics.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Korvel;
using AudIO::AudioMetrics;

TEST(AudioMetricsTest, QualityTable)
{
    struct Row
    {
        int quality;
        int rate;
        int channels;
    };
    // Each rate takes two neighbouring qualities, mono on the even and stereo on the odd number:
    // quality 7 is the fourth rate, 48000, with two channels.
    const Row rows[] = {{0, 11025, 1}, {1, 11025, 2}, {2, 22050, 1}, {3, 22050, 2}, {4, 44100, 1},
                        {5, 44100, 2}, {6, 48000, 1}, {7, 48000, 2}, {8, 96000, 1}, {9, 96000, 2}};
    for (const Row& row : rows)
    {
        const AudioMetrics metrics(static_cast<AudIO::AudioQuality>(row.quality));
        // The loop goes on after a failed EXPECT, so the streamed quality tells which row was
        // wrong.
        EXPECT_EQ(metrics.GetSampleRate(), row.rate) << row.quality;
        EXPECT_EQ(metrics.GetChannels(), row.channels) << row.quality;
        EXPECT_EQ(metrics.GetSampleInfo(),
                  Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, row.rate,
                                         row.channels == 1 ? Conf::CH_LAYOUT_MONO : Conf::CH_LAYOUT_STEREO))
            << row.quality;
        EXPECT_EQ(metrics.GetBitsPerSample(), 16);
    }
    EXPECT_EQ(AudioMetrics().GetQuality(), AudIO::DefaultAudioQuality);
}

TEST(AudioMetricsTest, QualityOutsideTheTableIsRefused)
{
    EXPECT_THROW(AudioMetrics(static_cast<AudIO::AudioQuality>(10)), std::out_of_range);
    // Together with 10 this tests both edges of the range; a check of the upper bound alone would
    // let -1 through.
    EXPECT_THROW(AudioMetrics(static_cast<AudIO::AudioQuality>(-1)), std::out_of_range);
    // The same limit can be asked for as a plain number, without an exception.
    EXPECT_FALSE(AudioMetrics::IsValidQuality(10));
}
