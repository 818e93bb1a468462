/*
 * Turns the frames decoded by the DecoderStream base into audio packets and describes them with a
 * PCM format derived once, at construction. That description is read from the decoder's context,
 * so the base has to be constructed first. Read then pulls frames with NextFrame, skips unusable
 * ones, records the position and wraps the rest.
 */
#include "AudioDecoder.h"

#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/FFTables.h>

#include <glog/logging.h>

namespace Korvel::Core::Details
{
namespace
{
boost::intrusive_ptr<Conf::IFormatCodecAudio> OutputDescription(const Conf::IFormatCodec& input,
                                                                 const AVCodecContext& context)
{
    const auto* audio = dynamic_cast<const Conf::IFormatCodecAudio*>(&input);
    auto output = audio ? audio->Clone() : Conf::IFormatCodecAudio::Create();
    output->SetPrivateData({});
    // The -1 asks for the machine's own byte order, so FLTP gives the little-endian float PCM
    // codec on a little-endian machine.
    const std::string pcm = Proc::TextIDFromCodecID(av_get_pcm_codec(context.sample_fmt, -1));
    output->SetCodecId(pcm.empty() ? Conf::IFormatCodec::CODEC_ID_NONE : pcm);
    try
    {
        output->SetSampleFormat(Proc::FromAVSampleFormat(context.sample_fmt));
    }
    catch (const std::exception& error)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << error.what();
    }
    // Rate and layout replace the cloned values only when the decoder knows them.
    if (context.sample_rate > 0)
        output->SetSampleRate(context.sample_rate);
    if (context.ch_layout.nb_channels > 0)
        output->SetChannelLayout(Proc::FromAVChannelLayout(context.ch_layout));
    return output;
}
}

AudioDecoder::AudioDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input, const AVCodec* codec, int threads)
    : DecoderStream<Proc::IStreamAudio>(input, codec, threads),
      m_output(OutputDescription(*input->GetFormatCodec(), *Decoder().Context()))
{
}

boost::intrusive_ptr<Proc::IDataAudio> AudioDecoder::Read()
{
    while (AVFrame* frame = NextFrame())
    {
        if (frame->nb_samples <= 0 || frame->sample_rate <= 0)
            continue;
        const std::int64_t timeStamp = TimeStampOf(*frame);
        // For example, 1024 samples at 48000 Hz last 21333 µs.
        const std::int64_t duration = av_rescale(frame->nb_samples, 1000000, frame->sample_rate);
        if (DropBeforeSeekTarget(timeStamp, duration))
            continue;
        SetPosition(timeStamp == Proc::NO_TIME_STAMP ? 0 : timeStamp);
        return Proc::DataAudioFF::Wrap(*frame, timeStamp);
    }
    return nullptr;
}
}
