/*
 * Encodes a stream of audio packets whose sizes need not match the encoder's frame size. The
 * constructor settles the sample description, opens the codec, and only then makes the converter
 * and the FIFO, because both depend on the opened codec. After that Read drives the base class,
 * and FeedEncoder pulls input packets, converts them, queues the samples with Append and hands
 * over one frame with SendFromFifo. Time stamps come from a running sample count that the first
 * packet starts, and Read compares finished packets with that same start.
 */
#include "AudioEncoder.h"

#include "CodecErrors.h"

#include <Korvel/Proc/FFTables.h>

#include <algorithm>

namespace Korvel::Core::Details
{
namespace
{
AVSampleFormat EncoderSampleFormat(const AVCodec& codec)
{
    const std::string name = codec.name;
    if (name == "aac" || name == "libvorbis")
        return AV_SAMPLE_FMT_FLTP;
    if (name == "pcm_s16le")
        return AV_SAMPLE_FMT_S16;
    // Other encoders get the first format they list, or S16 when they list none.
    return codec.sample_fmts ? codec.sample_fmts[0] : AV_SAMPLE_FMT_S16;
}

// Fills gaps in the description from the input stream, each value on its own: a stereo description
// without a rate over a 44100 Hz mono stream gives 44100 Hz stereo. The input's format is required
// even when the description is complete.
Conf::SampleInfo EncoderSampleInfo(const Conf::IFormatCodecAudio& description,
                                   const boost::intrusive_ptr<Proc::IStreamAudio>& input, const AVCodec& codec,
                                   const std::string& codecId)
{
    Conf::SampleInfo wanted = Conf::SampleInfo::Init(Proc::FromAVSampleFormat(EncoderSampleFormat(codec)),
                                                     description.GetSampleRate(), description.GetChannelLayout());
    auto format = input ? input->GetFormatCodec() : nullptr;
    if (!format)
        ThrowCodecUnavailable(codecId, "The audio stream has no format description");
    const Conf::SampleInfo source = format->GetSampleInfo();
    if (wanted.sampleRate <= 0)
        wanted.sampleRate = source.sampleRate;
    if (!wanted.layout.IsSet())
        wanted.layout = source.layout;
    if (wanted.sampleRate <= 0)
        ThrowCodecUnavailable(codecId, "The audio stream has no sample rate");
    if (!wanted.layout.IsSet())
        ThrowCodecUnavailable(codecId, "The audio stream has no channel layout");
    return wanted;
}
}

AudioEncoder::AudioEncoder(boost::intrusive_ptr<Proc::IStreamAudio> input, const Conf::IFormatCodecAudio& description,
                           const AVCodec* codec, bool multithreading)
    : EncoderBase(input, MEDIA_TYPE_AUDIO, description.GetCodecId(), description.GetProperty()),
      m_audio(std::move(input))
{
    const Conf::SampleInfo info = EncoderSampleInfo(description, m_audio, *codec, CodecId());

    Proc::SafeCodecContext context = Proc::AllocateCodecContext(codec);
    context->sample_fmt = Proc::ToAVSampleFormat(info.GetSampleFormat());
    context->sample_rate = info.GetSampleRate();
    const AVChannelLayout layout = Proc::ToAVChannelLayout(info.GetChannelLayout());
    CheckOpen(av_channel_layout_copy(&context->ch_layout, &layout), CodecId(), "Can't set the channel layout");
    // One tick is one sample, which lets m_nextPts advance by plain sample counts.
    context->time_base = AVRational{1, info.GetSampleRate()};
    context->thread_count = multithreading ? 0 : 1;
    const std::int64_t bitrate = description.GetTag<std::int64_t>(Conf::IFormatCodec::TAG_BITRATE, 0);
    if (bitrate > 0)
        context->bit_rate = bitrate;
    if (description.GetTag<bool>(Conf::IFormatCodec::TAG_GLOBAL_HEADER, false))
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    auto output = description.Clone();
    output->SetSampleInfo(info);
    Open(std::move(context), codec, Proc::SafeDictionary(), output);

    // Frame size and final bit rate are known only once the codec is open, so they are added to
    // the description afterwards. A frame size of 0, as PCM encoders report, leaves the default of
    // 1024.
    AVCodecContext* opened = Context();
    if (opened->frame_size > 0)
        m_frameSize = opened->frame_size;
    m_shortLastFrame = (codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) != 0;
    (*output)[Conf::IFormatCodecAudio::TAG_FRAME_SIZE] = static_cast<std::int64_t>(m_frameSize);
    if (opened->bit_rate > 0)
        (*output)[Conf::IFormatCodec::TAG_BITRATE] = static_cast<std::int64_t>(opened->bit_rate);

    m_converter = std::make_unique<SampleConverter>(info);
    // Four frames is only the starting capacity, since av_audio_fifo_write enlarges the FIFO when
    // needed.
    m_fifo.reset(av_audio_fifo_alloc(opened->sample_fmt, opened->ch_layout.nb_channels, 4 * m_frameSize));
    if (!m_fifo)
        ThrowCodecUnavailable(CodecId(), "Can't allocate the audio FIFO");
}

void AudioEncoder::Append(const AVFrame& samples)
{
    // The converter may return 0 samples while its delay fills, which is not an error.
    if (samples.nb_samples <= 0)
        return;
    const int written = av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void**>(samples.extended_data),
                                            samples.nb_samples);
    CheckEncode(written, CodecId(), "Can't queue audio samples");
    if (written < samples.nb_samples)
        CheckEncode(AVERROR(ENOMEM), CodecId(), "Can't queue every audio sample");
}

// Sends `samples` queued samples as one frame. With `pad`, 300 samples and a frame size of 1024
// give a frame of 1024: it is silenced first, then the read overwrites the first 300, and
// m_nextPts moves by 1024.
void AudioEncoder::SendFromFifo(int samples, bool pad)
{
    const int frameSamples = pad ? m_frameSize : samples;
    Proc::SafeFrame frame = AllocateAudioFrame(m_converter->GetOutput(), frameSamples);
    if (pad)
        CheckEncode(av_samples_set_silence(frame->extended_data, 0, frameSamples, frame->ch_layout.nb_channels,
                                           static_cast<AVSampleFormat>(frame->format)),
                    CodecId(), "Can't clear audio samples");
    const int read = av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(frame->extended_data), samples);
    if (read != samples)
        CheckEncode(read < 0 ? read : AVERROR_BUG, CodecId(), "Can't take audio samples from the FIFO");
    frame->pts = m_nextPts;
    m_nextPts += frameSamples;
    Send(frame.get());
}

// Skips priming by each packet's midpoint. With a start of 0, a packet at -21333 µs lasting 21333
// µs has its midpoint at -10667 and is left out, while one at 0 is returned. Packets without a
// time stamp and the final null pass straight through.
boost::intrusive_ptr<Proc::IDataPacket> AudioEncoder::Read()
{
    for (;;)
    {
        boost::intrusive_ptr<Proc::IDataPacket> packet = EncoderBase::Read();
        // A packet mostly before the first sample holds the encoder's priming.
        if (!packet || packet->GetPts() == Proc::NO_TIME_STAMP
            || packet->GetPts() + packet->GetDuration() / 2 >= m_start)
            return packet;
        ++m_primingLeftOut;
        VLOG(30) << "The " << CodecId() << " packet at " << packet->GetPts() << " us precedes the first sample at "
                 << m_start << " us; left out (" << m_primingLeftOut << " so far)";
    }
}

// Loops until it has made exactly one Send, reading as many input packets as one frame takes.
void AudioEncoder::FeedEncoder()
{
    for (;;)
    {
        const int queued = av_audio_fifo_size(m_fifo.get());
        if (queued >= m_frameSize)
        {
            SendFromFifo(m_frameSize, false);
            return;
        }
        // Less than a full frame is left here. The remainder goes out in this call, and the next
        // call finds the FIFO empty and sends null, FFmpeg's signal to drain the encoder.
        if (m_inputEnded)
        {
            if (queued > 0)
                SendFromFifo(queued, !m_shortLastFrame);
            else
                Send(nullptr);
            return;
        }
        boost::intrusive_ptr<Proc::IDataAudio> packet = m_audio->Read();
        // Termination is handled like the end of input: the packet just read is dropped, but
        // samples already queued or held by the converter are still encoded.
        if (!packet || Terminated())
        {
            m_inputEnded = true;
            Proc::SafeFrame rest = m_converter->Flush();
            Append(*rest.get());
            // Going round again lets the flushed samples complete a full frame before the short
            // one is considered.
            continue;
        }
        if (!m_haveStart)
        {
            if (packet->GetTimeStamp() != Proc::NO_TIME_STAMP)
                m_nextPts = av_rescale_q(packet->GetTimeStamp(), AV_TIME_BASE_Q, Context()->time_base);
            // Converting back from m_nextPts puts the start on the same sample grid as the
            // packets. At 44100 Hz a first time stamp of 10 µs rounds to sample 0, so m_start
            // becomes 0 and not 10.
            m_start = av_rescale_q(m_nextPts, Context()->time_base, AV_TIME_BASE_Q);
            m_haveStart = true;
        }
        Proc::SafeFrame converted = m_converter->Convert(*packet);
        Append(*converted.get());
    }
}
}
