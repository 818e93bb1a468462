// The resampler, volume and mixer links over scripted sources: the format each link reports is
// the one it delivers, volume changes land between packets, the mixer carries every input.

#include "AudioTestSupport.h"

#include "Capture/Audio/AudioCaptureSourceMixer.h"
#include "Capture/Audio/AudioCaptureSourceResampler.h"
#include "Capture/Audio/AudioCaptureSourceVolume.h"

#include "AudIOTesting/ToneDetector.h"

#include <Korvel/Core/CoreManager.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvel;
using Rv::Testing::ScriptedAudioSource;

namespace
{
// With `frames` left at 0 a packet lasts 20 ms at the given rate: 48000 / 50 = 960 frames. The
// default 50 packets then make exactly one second, on which the sample counts expected below rest.
boost::intrusive_ptr<ScriptedAudioSource> Source(Conf::SampleInfo info, std::function<std::int16_t(std::int64_t, int)> value,
                                                 int count = 50, std::uint32_t frames = 0)
{
    ScriptedAudioSource::Options options;
    options.info = info;
    options.frames = frames ? frames : static_cast<std::uint32_t>(info.GetSampleRate() / 50);
    options.count = count;
    options.value = std::move(value);
    return new ScriptedAudioSource(options);
}

// The peak is 0.4 * 32767, about 13107, so two such tones add up to 0.8 of full scale and mix
// without clipping. The channel is ignored, which makes all channels equal. The lambda captures by
// value because it outlives this call.
std::function<std::int16_t(std::int64_t, int)> Sine(double frequency, int rate, double amplitude = 0.4)
{
    return [=](std::int64_t frame, int) {
        return static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequency * frame / rate)));
    };
}

std::function<std::int16_t(std::int64_t, int)> Constant(std::int16_t value)
{
    return [=](std::int64_t, int) { return value; };
}

// Needs a source that ends, since the loop runs until Read returns null.
std::vector<boost::intrusive_ptr<Proc::IDataAudio>> ReadAll(Proc::IStreamAudio& stream)
{
    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> packets;
    while (auto packet = stream.Read())
        packets.push_back(packet);
    return packets;
}

// Takes an int so that a row can also carry a value outside the quality table, such as 10.
Rv::CaptureSettings Quality(int quality)
{
    Rv::CaptureSettings settings;
    settings.audio.quality = static_cast<AudIO::AudioQuality>(quality);
    return settings;
}
} // namespace

TEST(AudioCaptureSourceResamplerTest, OutputsAndReportsTheQualityFormat)
{
    struct Row
    {
        int quality;
        Conf::SampleInfo expected;
    };
    const auto input = Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_STEREO);
    const Row rows[] = {
        {5, Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_STEREO)},
        {6, Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_MONO)},
        {2, Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 22050, Conf::CH_LAYOUT_MONO)},
        {10, input}, // outside the table: the packets' own format
    };
    for (const Row& row : rows)
    {
        // A scripted source can be read through once, so each row gets a source and a resampler of
        // its own.
        boost::intrusive_ptr<Rv::AudioCaptureSourceResampler> resampler(
            new Rv::AudioCaptureSourceResampler(Source(input, Sine(440, 48000))));
        // Precedes the format query, because the quality decides which format the resampler
        // reports and delivers.
        resampler->SetSettings(Quality(row.quality), Rv::Provider());
        const auto format = resampler->GetFormatCodec();
        ASSERT_TRUE(format);
        EXPECT_EQ(format->GetSampleInfo(), row.expected) << row.quality;
        const auto packets = ReadAll(*resampler);
        ASSERT_FALSE(packets.empty());
        for (const auto& packet : packets)
            EXPECT_EQ(packet->GetSampleInfo(), row.expected) << row.quality;
        const auto samples = AudIO::Testing::ChannelSamples(packets);
        // One second goes in, so about as many samples as the output rate must come out. The 2
        // percent, 441 samples at 22050 Hz, allow for what a resampler gains or loses at the ends.
        EXPECT_NEAR(static_cast<double>(samples.size()), row.expected.GetSampleRate(), row.expected.GetSampleRate() * 0.02);
        // Catches samples that were relabelled and not converted: 48000 Hz data played at 44100 Hz
        // would put the tone at 440 * 44100 / 48000 = 404 Hz.
        EXPECT_GT(AudIO::Testing::ToneAmplitude(samples, row.expected.GetSampleRate(), 440.0), 0.3) << row.quality;
    }
}

TEST(AudioCaptureSourceVolumeTest, VolumeAppliesAtOnceWhenIdleAndBetweenPacketsWhenCapturing)
{
    const auto info = Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_MONO);
    // A constant signal makes the gain readable from one sample: 10000 becomes 5000 at 0.5 and
    // 20000 at 2.0, which still fits in 16 bits.
    auto inner = Source(info, Constant(10000));
    boost::intrusive_ptr<Rv::AudioCaptureSourceVolume> volume(new Rv::AudioCaptureSourceVolume(inner, 1.0));
    EXPECT_TRUE(volume->DoesVolumeControlAvailable());
    EXPECT_EQ(volume->GetVolume(), 1.0);

    volume->SetVolume(0.5);
    EXPECT_EQ(volume->GetVolume(), 0.5) << "not capturing: at once";
    auto first = volume->Read();
    EXPECT_NEAR(reinterpret_cast<const std::int16_t*>(first->GetData())[0], 5000, 1);

    volume->StartCapture();
    volume->SetVolume(2.0);
    // GetVolume reports the volume in effect, not the one requested, until a Read has applied the
    // change.
    EXPECT_EQ(volume->GetVolume(), 0.5) << "capturing: with the next packet";
    auto second = volume->Read();
    EXPECT_EQ(volume->GetVolume(), 2.0);
    EXPECT_NEAR(reinterpret_cast<const std::int16_t*>(second->GetData())[0], 20000, 1);

    volume->SetVolume(-1.0);
    volume->SetVolume(std::nan(""));
    // This Read is needed for the check below: while capturing, an accepted volume would show up
    // only after the next packet.
    volume->Read();
    EXPECT_EQ(volume->GetVolume(), 2.0) << "invalid volumes are ignored";
}

TEST(AudioCaptureSourceMixerTest, MixesEveryInputAndReportsTheMixedFormat)
{
    auto filters = Core::CoreManager::Instance().GetFilterFactory();
    // A mixer without inputs has no format to report, and its provider is marked invalid with the
    // neutral volume 1.0.
    boost::intrusive_ptr<Rv::AudioCaptureSourceMixer> empty(new Rv::AudioCaptureSourceMixer(filters));
    EXPECT_FALSE(empty->GetFormatCodec());
    EXPECT_EQ(empty->GetProvider().type, Rv::Invalid);
    EXPECT_EQ(empty->GetProvider().audioVolume, 1.0);

    const auto stereo = Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_STEREO);
    auto first = Source(stereo, Sine(440, 48000));
    auto second = Source(stereo, Sine(1000, 48000));
    // The names go into the termination log, where they show the order of the calls.
    first->name = "first";
    second->name = "second";
    boost::intrusive_ptr<Rv::AudioCaptureSourceMixer> mixer(new Rv::AudioCaptureSourceMixer(filters));
    mixer->AddSource(first, 100);
    mixer->AddSource(second, 100);
    ASSERT_EQ(mixer->GetSources().size(), 2u);

    mixer->StartCapture();
    EXPECT_TRUE(mixer->IsCapturing());
    // Starting the mixer must start its inputs, and stopping it further down must stop them.
    EXPECT_TRUE(first->IsCapturing() && second->IsCapturing());
    const auto format = mixer->GetFormatCodec();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->GetSampleInfo(), stereo);

    const auto packets = ReadAll(*mixer);
    const auto samples = AudIO::Testing::ChannelSamples(packets, 1);
    // Both inputs cover the same second from time 0, so the mix has 48000 samples and not the
    // 96000 that playing one after the other would give.
    EXPECT_NEAR(static_cast<double>(samples.size()), 48000.0, 1000.0);
    // Both tones go in at 0.4. A mixer that halved its inputs to avoid clipping would leave 0.2
    // and fail here.
    EXPECT_GT(AudIO::Testing::ToneAmplitude(samples, 48000, 440.0), 0.3);
    EXPECT_GT(AudIO::Testing::ToneAmplitude(samples, 48000, 1000.0), 0.3);

    mixer->StopCapture();
    EXPECT_FALSE(mixer->IsCapturing() || first->IsCapturing() || second->IsCapturing());

    // The log is shared by the whole process, so entries of earlier tests are removed first.
    ScriptedAudioSource::TerminationLog().clear();
    mixer->Terminate();
    EXPECT_TRUE(mixer->IsTerminated());
    // The mixer filter passes termination to its inputs; then each source is terminated itself.
    const auto& log = ScriptedAudioSource::TerminationLog();
    // Has to be an ASSERT, because `log.end() - 2` below is valid only with two entries or more.
    // Just the last two are compared, since the filter may have logged its own calls before them.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(first->IsTerminated() && second->IsTerminated());
}
