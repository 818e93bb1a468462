// The audio resampler, volume and mixer filters.

#include "TestStreams.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFilterAudioVolume.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Korvel;
using Core::CoreManager;
using Proc::ImplNames;
using Testing::ToneAudioStream;

namespace
{
// Frequency 0 with a fixed value makes each sample predictable, so a test can compare exact
// numbers. Times are in microseconds and a packet holds 480 samples: at the default 48000 Hz that
// is 10 ms, so a duration of 100000 gives ten packets. A hanging stream must be terminated by the
// test.
boost::intrusive_ptr<ToneAudioStream> Constant(std::int16_t value, std::int64_t start, std::int64_t duration,
                                               int rate = 48000, bool hang = false)
{
    ToneAudioStream::Options options;
    options.rate = rate;
    options.frequency = 0;
    options.constant = value;
    options.start = start;
    options.duration = duration;
    options.packetSamples = 480;
    options.hang = hang;
    return new ToneAudioStream(options);
}

// Reads the bytes as 16-bit samples without looking at the format, so the packet must be S16 and
// hold at least one sample.
std::int16_t FirstSample(const Proc::IDataAudio& packet)
{
    return reinterpret_cast<const std::int16_t*>(packet.GetData())[0];
}

// Every output sample of channel 0 on one time line: value by sample position from `origin`.
std::vector<std::int16_t> Collect(const boost::intrusive_ptr<Proc::IStreamAudio>& stream, std::size_t limit = SIZE_MAX)
{
    std::vector<std::int16_t> samples;
    // The limit is checked between packets only, so the result can be longer than asked by part of
    // a packet. Positions are counted, not taken from time stamps. Without a limit the stream has
    // to end by itself.
    while (samples.size() < limit)
    {
        auto packet = stream->Read();
        if (!packet)
            break;
        const auto info = packet->GetSampleInfo();
        EXPECT_EQ(info.GetSampleFormat(), Conf::SAMPLE_FMT_S16);
        const auto* data = reinterpret_cast<const std::int16_t*>(packet->GetData());
        // Channels are interleaved, so stepping by the channel count picks channel 0 of each
        // sample.
        for (std::uint32_t i = 0; i < packet->GetSamplesCount(); ++i)
            samples.push_back(data[i * info.GetChannelsCount()]);
    }
    return samples;
}
}

TEST(AudioFilterTest, ResamplerConvertsRateAndLayoutKeepingTime)
{
    ToneAudioStream::Options options;
    options.rate = 48000;
    options.start = 500000;
    auto filter = CoreManager::Instance().GetFilterFactory()->CreateAudioResampler(
        new ToneAudioStream(options), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_MONO),
        ImplNames::DEFAULT);
    EXPECT_EQ(filter->GetFormatCodec()->GetSampleRate(), 44100);
    EXPECT_EQ(filter->GetFormatCodec()->GetChannelLayout(), Conf::CH_LAYOUT_MONO);
    std::int64_t samples = 0;
    // Minus one means no packet has been seen yet. The first packet is held against the source's
    // start of 500000, each later one against the end of the packet before it; 50 µs is a little
    // over two samples at 44100 Hz.
    std::int64_t previousEnd = -1;
    while (auto packet = filter->Read())
    {
        EXPECT_EQ(packet->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_MONO));
        if (previousEnd >= 0)
            EXPECT_NEAR(packet->GetTimeStamp(), previousEnd, 50);
        else
            EXPECT_NEAR(packet->GetTimeStamp(), 500000, 2000);
        previousEnd = packet->GetTimeStamp() + packet->GetDuration();
        samples += packet->GetSamplesCount();
    }
    EXPECT_NEAR(samples, 44100, 30) << "one second at the new rate, nothing lost";
}

TEST(AudioFilterTest, ResamplerPassesPacketsAlreadyInTheWantedForm)
{
    // The wanted form leaves the rate (-1) and the layout (unknown) open, so only the sample
    // format counts and the 48000 Hz input already fits. A count of 480 shows that the packet was
    // not cut anew.
    auto input = Constant(7, 0, 100000);
    auto filter = CoreManager::Instance().GetFilterFactory()->CreateAudioResampler(
        input, Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, -1, Conf::CH_LAYOUT_UNKNOWN), ImplNames::DEFAULT);
    auto packet = filter->Read();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->GetSampleInfo().GetSampleRate(), 48000);
    EXPECT_EQ(packet->GetSamplesCount(), 480u);
}

TEST(AudioFilterTest, VolumeScalesClipsAndChangesFromTheNextPacket)
{
    auto input = Constant(12000, 0, 100000);
    auto filter = CoreManager::Instance().GetFilterFactory()->CreateAudioVolume(
        input, Proc::SettingsFilterAudioVolume(1.0), ImplNames::DEFAULT);
    // This packet is held while the settings change twice, so that the last check can tell whether
    // its samples were touched.
    auto first = filter->Read();
    EXPECT_EQ(FirstSample(*first), 12000);
    filter->SetSettings(Proc::SettingsFilterAudioVolume(0.5));
    EXPECT_EQ(FirstSample(*filter->Read()), 6000);
    // 12000 times 3 is 36000, above the 16-bit maximum, so the sample must stop at 32767 and not
    // wrap to a negative value.
    filter->SetSettings(Proc::SettingsFilterAudioVolume(3.0));
    auto loud = filter->Read();
    EXPECT_EQ(FirstSample(*loud), 32767);
    EXPECT_EQ(reinterpret_cast<const std::int16_t*>(loud->GetData())[1], 32767) << "every channel";
    EXPECT_EQ(FirstSample(*first), 12000) << "packets handed out are not changed later";
}

TEST(AudioFilterTest, MixerAlignsInputsByTimeAndSumsWithClipping)
{
    auto mixer = CoreManager::Instance().GetFilterFactory()->CreateAudioMixer(ImplNames::DEFAULT);
    // 400000 µs at 48000 Hz are 19200 samples, and the second input joins at sample 9600.
    // Positions 9500 and 9700 lie 100 samples to each side of that. From there on the sum is 1000
    // + 2000 * 50 / 100 = 2000.
    mixer->AddInput(Constant(1000, 0, 400000), 100);
    mixer->AddInput(Constant(2000, 200000, 200000), 50); // starts 200 ms later, half level
    const auto samples = Collect(mixer);
    ASSERT_NEAR(static_cast<double>(samples.size()), 19200, 10);
    EXPECT_EQ(samples[1000], 1000);
    EXPECT_EQ(samples[9500], 1000);
    EXPECT_EQ(samples[9700], 2000) << "from 200 ms on both";
    EXPECT_EQ(samples[19000], 2000);

    auto loud = CoreManager::Instance().GetFilterFactory()->CreateAudioMixer(ImplNames::DEFAULT);
    // Both inputs at full level add up to 60000, which is clipped to 32767.
    loud->AddInput(Constant(30000, 0, 100000), 100);
    loud->AddInput(Constant(30000, 0, 100000), 100);
    EXPECT_EQ(Collect(loud).at(100), 32767);
}

TEST(AudioFilterTest, MixerGivesALateInputSilenceAfterTheBound)
{
    auto mixer = CoreManager::Instance().GetFilterFactory()->CreateAudioMixer(ImplNames::DEFAULT);
    auto silent = Constant(0, 0, 0, 48000, true); // never delivers, ends only when terminated
    mixer->AddInput(Constant(1000, 0, 1000000), 100);
    mixer->AddInput(silent, 100);
    // 24000 samples are half of the first input's second, so the mix is still running when it is
    // terminated below. The hanging input must add nothing: sample 23000 stays at 1000.
    const auto samples = Collect(mixer, 24000);
    ASSERT_GE(samples.size(), 24000u) << "the late input does not stall the mix";
    EXPECT_EQ(samples[23000], 1000);
    // Terminating the mixer has to reach its inputs, since the hanging one ends in no other way;
    // after that a read gives null.
    mixer->Terminate();
    EXPECT_TRUE(silent->IsTerminated());
    EXPECT_FALSE(mixer->Read());
}

TEST(AudioFilterTest, MixerTakesItsFormatFromTheFirstPacketWhenNoDescriptionSaysIt)
{
    ToneAudioStream::Options options;
    options.rate = 22050;
    options.layout = Conf::CH_LAYOUT_MONO;
    // With no format in the stream's description, the mixer can learn 22050 Hz mono only from the
    // packet itself.
    options.describeFormat = false;
    options.duration = 100000;
    auto mixer = CoreManager::Instance().GetFilterFactory()->CreateAudioMixer(ImplNames::DEFAULT);
    mixer->AddInput(new ToneAudioStream(options), 100);
    auto packet = mixer->Read();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 22050, Conf::CH_LAYOUT_MONO));
}
