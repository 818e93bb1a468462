/*
 * Drives an FFmpeg encoder from the reading side: a read asks for a finished packet, and feeds the
 * encoder through the derived class while there is none. Sending a null frame marks the encoder as
 * flushed, and its later end of stream marks it as finished; between the two, reads only collect
 * the packets still held back. A derived class must call Open before the first read, as the other
 * methods use the context stored there.
 */
#include "EncoderBase.h"

#include "CodecErrors.h"

#include <Korvel/Proc/DataPacketFF.h>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Core::Details
{
EncoderBase::EncoderBase(boost::intrusive_ptr<Proc::IStream> input, MediaType type, std::string codecId,
                         Core::Property settings)
    : EncoderStream(std::move(input), type, std::move(codecId), std::move(settings))
{
}

void EncoderBase::Open(Proc::SafeCodecContext context, const AVCodec* codec, Proc::SafeDictionary options,
                       boost::intrusive_ptr<Conf::IFormatCodec> output)
{
    // avcodec_open2 frees the dictionary it is given and puts one with the unused options in its
    // place. Ownership is therefore given up before the call and taken back right after it, ahead
    // of the check that may throw.
    AVDictionary* remaining = options.release();
    const int result = avcodec_open2(context.get(), codec, &remaining);
    Proc::SafeDictionary unused(remaining);
    CheckOpen(result, CodecId(), std::string("Can't open the encoder ") + codec->name);
    if (av_dict_count(unused.get()) > 0)
    {
        std::string names;
        for (const AVDictionaryEntry* entry = av_dict_get(unused.get(), "", nullptr, AV_DICT_IGNORE_SUFFIX); entry;
             entry = av_dict_get(unused.get(), "", entry, AV_DICT_IGNORE_SUFFIX))
            names += (names.empty() ? "" : ", ") + std::string(entry->key);
        ThrowCodecUnavailable(CodecId(), std::string("The encoder ") + codec->name + " does not know the options "
                                             + names);
    }
    // Codec headers out of band (asked for with the global-header flag; some encoders, such as
    // libvorbis, always give them).
    if (context->extradata && context->extradata_size > 0)
        output->SetPrivateData(
            std::vector<std::uint8_t>(context->extradata, context->extradata + context->extradata_size));
    m_context = std::move(context);
    SetOutput(std::move(output));
}

void EncoderBase::Send(AVFrame* frame)
{
    // A fixed quantiser is read from each frame, not from the context.
    if (frame && (m_context->flags & AV_CODEC_FLAG_QSCALE))
        frame->quality = m_context->global_quality;
    CheckEncode(avcodec_send_frame(m_context.get(), frame), CodecId(),
                frame ? "Can't send a frame to the encoder" : "Can't flush the encoder");
    if (frame)
        CountFrame();
    else
        m_flushed = true;
}

boost::intrusive_ptr<Proc::IDataPacket> EncoderBase::Receive()
{
    if (m_finished)
        return nullptr;
    Proc::SafePacket packet = Proc::AllocatePacket();
    const int result = avcodec_receive_packet(m_context.get(), packet.get());
    if (result == AVERROR(EAGAIN))
        return nullptr;
    // Null also means that the encoder wants input, so the end is kept in a flag that Read can
    // test.
    if (result == AVERROR_EOF)
    {
        m_finished = true;
        return nullptr;
    }
    CheckEncode(result, CodecId(), "Can't receive a packet from the encoder");

    // Video time bases count frames: a packet without duration lasts one frame.
    if (packet->duration <= 0 && GetMediaType() == MEDIA_TYPE_VIDEO)
        packet->duration = 1;
    // The missing duration is filled in before this, while the unit is still a frame. With a time
    // base of 1/25, pts 3 and duration 1 become 120000 and 40000 µs.
    av_packet_rescale_ts(packet.get(), m_context->time_base, AV_TIME_BASE_Q);
    packet->time_base = AV_TIME_BASE_Q;
    if (packet->dts == AV_NOPTS_VALUE)
        packet->dts = packet->pts;
    if (m_lastDts != Proc::NO_TIME_STAMP && packet->dts != AV_NOPTS_VALUE && packet->dts <= m_lastDts)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << CodecId() << " packet decoding time " << packet->dts
                     << " does not follow " << m_lastDts << "; moved";
        // For example, after 40000 a packet with dts and pts 40000 leaves with both at 40001,
        // since a picture can't be shown before it is decoded.
        packet->dts = m_lastDts + 1;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = std::max(packet->pts, packet->dts);
    }
    if (packet->dts != AV_NOPTS_VALUE)
        m_lastDts = packet->dts;
    boost::intrusive_ptr<Proc::DataPacketFF> output = Proc::DataPacketFF::Adopt(packet.get());
    CountPacket();
    // The position is the end of the packet, and stays as it was when the packet has no time
    // stamp.
    if (output->GetPts() != Proc::NO_TIME_STAMP)
        SetPosition(output->GetPts() + std::max<std::int64_t>(0, output->GetDuration()));
    return output;
}

boost::intrusive_ptr<Proc::IDataPacket> EncoderBase::Read()
{
    while (!Terminated())
    {
        if (auto packet = Receive())
            return packet;
        if (m_finished)
            return nullptr;
        if (m_flushed)
        {
            // A flushed encoder that neither delivers nor ends would loop for ever.
            CheckEncode(AVERROR_BUG, CodecId(), "The flushed encoder stopped delivering packets");
        }
        // One call need not yield a packet: an encoder may take several frames before its first
        // one, so the loop tries again.
        FeedEncoder();
    }
    return nullptr;
}
}
