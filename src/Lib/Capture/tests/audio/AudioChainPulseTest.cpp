// Whole audio chains against the private PulseAudio server of the test run: a 440 Hz tone
// played into the default sink is recorded as system sound and encoded to AAC, and a microphone
// (a sine source) and system sound mix into one track.

#include "Capture/Audio/AudioCaptureSource.h"
#include "Capture/Audio/AudioCaptureSourceMixer.h"
#include "Capture/Audio/AudioCaptureSourceResampler.h"
#include "Capture/Audio/AudioCaptureSourceVolume.h"
#include "Capture/CaptureClock.h"

#include "AudioProvider/CompositeAudioProvider.h"

#include "AudIOTesting/PulseTestServer.h"
#include "AudIOTesting/ToneDetector.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Rv/AudioController.h>
#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <unistd.h>

#include <thread>

using namespace Korvel;
using AudIO::Testing::PulseTestServer;

namespace
{
// Records in real time from a running server, so the tests stop their source from a second thread
// while the test thread reads. All chains of a test share one clock and one controller.
class AudioChainPulseTest : public ::testing::Test
{
protected:
    // A skip or a failed ASSERT here keeps the test body from running. The sink is woken and the
    // tone started before any reader exists, so that there is sound to record from the beginning.
    void SetUp() override
    {
        if (!PulseTestServer::Instance().Available())
            GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
        ASSERT_TRUE(PulseTestServer::Instance().WakeDefaultSink());
        ASSERT_TRUE(tone.Start(440.0, 0.5));
        // The fixture keeps the provider that it gives to the controller, so a test can see when a
        // reader starts and releases it.
        provider = Rv::Service::CompositeAudioProvider::Register().build()->resolve<Rv::IAudioProvider>();
        controller = std::make_shared<Rv::AudioController>(nullptr, provider);
        clock->Start();
    }

    // Leaf, resampler and volume, as the capture-source factory builds an audio chain.
    boost::intrusive_ptr<Rv::IAudioCaptureSource> Chain(Rv::DeviceTypeId type, const std::string& uid)
    {
        Rv::Provider input;
        input.type = type;
        input.uid = uid;
        // The shared clock puts the packets of several chains on one time line, which the mixer
        // test relies on.
        boost::intrusive_ptr<Rv::IAudioCaptureSource> leaf(new Rv::AudioCaptureSource(clock, controller));
        boost::intrusive_ptr<Rv::IAudioCaptureSource> resampled(new Rv::AudioCaptureSourceResampler(leaf));
        boost::intrusive_ptr<Rv::IAudioCaptureSource> chain(new Rv::AudioCaptureSourceVolume(resampled, 1.0));
        // Called on the outermost link, which hands the settings down through the resampler to the
        // leaf that opens the reader.
        chain->SetSettings(settings, input);
        return chain;
    }

    // Stops the source after `seconds` on a thread of its own; the clock's time of the stop
    // goes to `stoppedAt`.
    std::thread StopAfter(Rv::ICaptureSource& source, double seconds, std::int64_t* stoppedAt = nullptr)
    {
        return std::thread([this, &source, seconds, stoppedAt] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            if (stoppedAt)
                *stoppedAt = clock->GetCurrentTimeStamp().count();
            source.StopCapture();
        });
    }

    AudIO::Testing::TonePlayer tone;
    std::shared_ptr<Rv::IAudioProvider> provider;
    std::shared_ptr<Rv::AudioController> controller;
    std::shared_ptr<Rv::CaptureClock> clock = std::make_shared<Rv::CaptureClock>(std::make_shared<Time::Chronometer>());
    Rv::CaptureSettings settings;
};

// The first channel of AAC packets, decoded with FFmpeg, as 16-bit samples.
std::vector<std::int16_t> DecodeAac(const Conf::IFormatCodecAudio& format,
                                    const std::vector<boost::intrusive_ptr<Proc::IDataPacket>>& packets)
{
    std::vector<std::int16_t> samples;
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_AAC);
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    // The encoder is asked for a global header, so its packets do not describe the stream
    // themselves, and the decoder needs this data before it is opened.
    const std::vector<std::uint8_t> header = format.GetPrivateData();
    // FFmpeg requires extradata from its own allocator with zeroed padding behind it, because its
    // readers may run past the end. avcodec_free_context releases it with the context.
    context->extradata = static_cast<std::uint8_t*>(av_mallocz(header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::copy(header.begin(), header.end(), context->extradata);
    context->extradata_size = static_cast<int>(header.size());
    context->sample_rate = format.GetSampleRate();
    av_channel_layout_default(&context->ch_layout, format.GetSampleInfo().GetChannelsCount());
    if (avcodec_open2(context, decoder, nullptr) < 0)
    {
        // The caller sees the failure as an empty result, which its check of the sample count
        // reports.
        avcodec_free_context(&context);
        return samples;
    }
    AVFrame* frame = av_frame_alloc();
    // One packet may yield no frame or several, so frames are taken until the decoder asks for
    // more input or reports its end.
    auto receive = [&] {
        while (avcodec_receive_frame(context, frame) == 0)
        {
            // The decoder delivers planar float, with one plane for each channel, so plane 0 holds
            // the first channel without interleaving.
            const auto* left = reinterpret_cast<const float*>(frame->extended_data[0]);
            // Decoded AAC can overshoot full scale. Without the limits a value such as 1.1 would
            // become 36043, which does not fit in 16 bits.
            for (int i = 0; i < frame->nb_samples; ++i)
                samples.push_back(static_cast<std::int16_t>(std::max(-1.0f, std::min(1.0f, left[i])) * 32767.0f));
            av_frame_unref(frame);
        }
    };
    for (const auto& packet : packets)
    {
        avcodec_send_packet(context, packet->GetAVPacket());
        receive();
    }
    // A null packet tells the decoder that the input is over, so that it gives out the frames it
    // still holds.
    avcodec_send_packet(context, nullptr);
    receive();
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return samples;
}

// Shorter input comes back whole. Of 144000 samples and a count of 48000, the first 96000 are
// removed.
std::vector<std::int16_t> Last(std::vector<std::int16_t> samples, std::size_t count)
{
    if (samples.size() > count)
        samples.erase(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(count));
    return samples;
}
} // namespace

TEST_F(AudioChainPulseTest, SystemSoundToneIsRecordedAndEncodedToAac)
{
    settings.audio.quality = AudIO::AudioQuality48000Stereo;
    auto chain = Chain(Rv::SystemAudio, "");
    const auto format = chain->GetFormatCodec();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_STEREO));
    EXPECT_TRUE(provider->IsGrabbing()) << "the system reader started the provider";

    auto description = Conf::IFormatCodecAudio::Create();
    description->SetCodecId(Conf::IFormatCodecAudio::CODEC_ID_AAC);
    (*description)[Conf::IFormatCodec::TAG_BITRATE_MODE] = Conf::IFormatCodec::TAG_BITRATE_MODE_CBR;
    (*description)[Conf::IFormatCodec::TAG_BITRATE] = std::int64_t(256000);
    (*description)[Conf::IFormatCodec::TAG_GLOBAL_HEADER] = true;
    // The encoder takes the chain as its input, so reading the encoder pulls the audio through all
    // links.
    auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateAudioEncoder(chain, description);
    ASSERT_TRUE(encoder);

    chain->StartCapture();
    // The loop below occupies this thread until the chain runs dry, so the stop has to come from
    // another one.
    std::thread stopper = StopAfter(*chain, 3.0);
    std::vector<boost::intrusive_ptr<Proc::IDataPacket>> packets;
    while (auto packet = encoder->Read())
        packets.push_back(boost::dynamic_pointer_cast<Proc::IDataPacket>(packet));
    stopper.join();
    // An AAC packet usually holds 1024 samples, so three seconds give about 3 * 48000 / 1024 = 140
    // packets; 100 leaves room for a slow start.
    ASSERT_GT(packets.size(), 100u);

    const auto encoded = boost::dynamic_pointer_cast<const Conf::IFormatCodecAudio>(encoder->GetFormatCodecBase());
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->GetSampleRate(), 48000);
    const std::vector<std::int16_t> decoded = DecodeAac(*encoded, packets);
    ASSERT_GT(decoded.size(), 48000u * 2);
    // Measured at the end, where a gap from the start of the recording no longer counts.
    const auto lastSecond = Last(decoded, 48000);
    EXPECT_GT(AudIO::Testing::ToneAmplitude(lastSecond, 48000, 440.0), 0.25)
        << "the tone player ran dry " << tone.Underflows() << " times; the recorded tone: "
        << AudIO::Testing::ToneBreaks(decoded, 48000, 440.0);
    // A control at a frequency nobody plays: noise or heavy distortion would show up here.
    EXPECT_LT(AudIO::Testing::ToneAmplitude(lastSecond, 48000, 3000.0), 0.05);

    // The encoder reads from the chain, so both pointers have to go before the reader can be
    // released.
    encoder.reset();
    chain.reset();
    EXPECT_FALSE(provider->IsGrabbing()) << "released with its reader";
}

TEST_F(AudioChainPulseTest, MicrophoneAndSystemSoundMixIntoOneTrack)
{
    // 1000 Hz sets the microphone apart from the 440 Hz of the system sound, so both can be
    // measured in one track.
    const AudIO::Testing::SineSource microphone("rvmic_mix_" + std::to_string(::getpid()), 1000);
    ASSERT_TRUE(microphone.Loaded());
    settings.audio.quality = AudIO::AudioQuality44100Mono;
    boost::intrusive_ptr<Rv::AudioCaptureSourceMixer> mixer(
        new Rv::AudioCaptureSourceMixer(Core::CoreManager::Instance().GetFilterFactory()));
    // Each chain ends in the same quality, so the mixer's inputs agree in format, and that is the
    // format expected of the mix.
    mixer->AddSource(Chain(Rv::InputDevice, microphone.Name()), 100);
    mixer->AddSource(Chain(Rv::SystemAudio, ""), 100);
    const auto format = mixer->GetFormatCodec();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_MONO));

    mixer->StartCapture();
    // Written by the stopping thread and read after the join, which makes the access free of a
    // race.
    std::int64_t stoppedAt = 0;
    std::thread stopper = StopAfter(*mixer, 3.0, &stoppedAt);
    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> packets;
    while (auto packet = mixer->Read())
    {
        EXPECT_EQ(packet->GetSampleInfo(), format->GetSampleInfo());
        packets.push_back(packet);

    }
    stopper.join();
    // The second before the stop on the recording's time line. (A sine source renders its
    // audio in blocks ahead of time, so the microphone's packets reach past the stop.)
    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> window;
    // Times are in microseconds. With a stop at 3100000 the window runs from 1900000 to 2900000:
    // one second, ending 0.2 s early to stay clear of the stop itself.
    for (const auto& packet : packets)
        if (packet->GetTimeStamp() >= stoppedAt - 1200000 && packet->GetTimeStamp() < stoppedAt - 200000)
            window.push_back(packet);
    const auto lastSecond = AudIO::Testing::ChannelSamples(window);
    // Packets are chosen whole by their start time, so the window may hold somewhat less than a
    // second; 90 percent, 39690 samples, is enough.
    ASSERT_GE(lastSecond.size(), 44100u * 9 / 10);
    EXPECT_GT(AudIO::Testing::ToneAmplitude(lastSecond, 44100, 440.0), 0.2) << "system sound";
    EXPECT_GT(AudIO::Testing::ToneAmplitude(lastSecond, 44100, 1000.0), 0.05) << "microphone";
}
