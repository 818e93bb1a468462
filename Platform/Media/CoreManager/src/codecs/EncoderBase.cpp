#include "EncoderBase.h"

#include "CodecErrors.h"

#include <Korvel/Proc/DataPacketFF.h>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Core::Details
{
EncoderBase::EncoderBase(boost::intrusive_ptr<Proc::IStream> input, MediaType type, std::string codecId,
                         Core::Property settings)
    : ForwardingStream<Proc::IEncoder>(std::move(input)), m_type(type), m_codecId(std::move(codecId)),
      m_settings(std::move(settings))
{
}

void EncoderBase::Open(Proc::SafeCodecContext context, const AVCodec* codec, Proc::SafeDictionary options,
                       boost::intrusive_ptr<Conf::IFormatCodec> output)
{
    AVDictionary* remaining = options.release();
    const int result = avcodec_open2(context.get(), codec, &remaining);
    Proc::SafeDictionary unused(remaining);
    CheckOpen(result, m_codecId, std::string("Can't open the encoder ") + codec->name);
    if (av_dict_count(unused.get()) > 0)
    {
        std::string names;
        for (const AVDictionaryEntry* entry = av_dict_get(unused.get(), "", nullptr, AV_DICT_IGNORE_SUFFIX); entry;
             entry = av_dict_get(unused.get(), "", entry, AV_DICT_IGNORE_SUFFIX))
            names += (names.empty() ? "" : ", ") + std::string(entry->key);
        ThrowCodecUnavailable(m_codecId, std::string("The encoder ") + codec->name + " does not know the options "
                                             + names);
    }
    // Codec headers out of band (asked for with the global-header flag; some encoders, such as
    // libvorbis, always give them).
    if (context->extradata && context->extradata_size > 0)
        output->SetPrivateData(
            std::vector<std::uint8_t>(context->extradata, context->extradata + context->extradata_size));
    m_context = std::move(context);
    m_output = std::move(output);
}

void EncoderBase::Send(AVFrame* frame)
{
    // A fixed quantiser is read from each frame, not from the context.
    if (frame && (m_context->flags & AV_CODEC_FLAG_QSCALE))
        frame->quality = m_context->global_quality;
    CheckEncode(avcodec_send_frame(m_context.get(), frame), m_codecId,
                frame ? "Can't send a frame to the encoder" : "Can't flush the encoder");
    if (frame)
        ++m_framesSent;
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
    if (result == AVERROR_EOF)
    {
        m_finished = true;
        return nullptr;
    }
    CheckEncode(result, m_codecId, "Can't receive a packet from the encoder");

    // Video time bases count frames: a packet without duration lasts one frame.
    if (packet->duration <= 0 && m_type == MEDIA_TYPE_VIDEO)
        packet->duration = 1;
    av_packet_rescale_ts(packet.get(), m_context->time_base, AV_TIME_BASE_Q);
    packet->time_base = AV_TIME_BASE_Q;
    if (packet->dts == AV_NOPTS_VALUE)
        packet->dts = packet->pts;
    if (m_lastDts != Proc::NO_TIME_STAMP && packet->dts != AV_NOPTS_VALUE && packet->dts <= m_lastDts)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << m_codecId << " packet decoding time " << packet->dts
                     << " does not follow " << m_lastDts << "; moved";
        packet->dts = m_lastDts + 1;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts = std::max(packet->pts, packet->dts);
    }
    if (packet->dts != AV_NOPTS_VALUE)
        m_lastDts = packet->dts;
    boost::intrusive_ptr<Proc::DataPacketFF> output = Proc::DataPacketFF::Adopt(packet.get());
    ++m_packets;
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
            CheckEncode(AVERROR_BUG, m_codecId, "The flushed encoder stopped delivering packets");
        }
        FeedEncoder();
    }
    return nullptr;
}

Core::Property EncoderBase::GetStatistic() const
{
    Core::Property statistic("statistics");
    Core::Property& own = statistic.SetChild("encoder");
    own.SetChildT("codec", m_codecId);
    own.SetChildT("frames", m_framesSent);
    own.SetChildT("packets", m_packets);
    return statistic;
}
}
