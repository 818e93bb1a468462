#include "SpanCopy.h"

#include "H264Headers.h"
#include "JobErrors.h"
#include "PacketStreams.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
namespace
{
// The decoded pictures whose time lies in [begin, end).
class TimeWindowVideo final : public PlainStream<Proc::IStreamVideo, Conf::IFormatCodecVideo>
{
public:
    TimeWindowVideo(boost::intrusive_ptr<Proc::IStreamVideo> decoded, std::int64_t begin, std::int64_t end)
        : PlainStream(decoded->GetFormatCodec()), m_decoded(std::move(decoded)), m_begin(begin), m_end(end)
    {
    }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        while (!IsTerminated())
        {
            boost::intrusive_ptr<Proc::IDataVideo> frame = m_decoded->Read();
            if (!frame || frame->GetTimeStamp() >= m_end)
                return nullptr;
            if (frame->GetTimeStamp() >= m_begin)
                return frame;
        }
        return nullptr;
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }

private:
    boost::intrusive_ptr<Proc::IStreamVideo> m_decoded;
    std::int64_t m_begin;
    std::int64_t m_end;
};
}

boost::intrusive_ptr<Proc::IDataPacket> SharePacket(const Proc::IDataPacket& packet)
{
    Proc::SafePacket copy = Proc::AllocatePacket();
    if (av_packet_ref(copy.get(), packet.GetAVPacket()) < 0)
        ThrowJobError(Proc::TRANSCODING_ERROR_UNKNOWN, "Can't reference a packet of the recording");
    return Proc::DataPacketFF::Adopt(copy.get());
}

SpanTimeLine::SpanTimeLine(std::vector<Span> kept) : m_kept(std::move(kept))
{
    std::int64_t start = 0;
    for (const Span& span : m_kept)
    {
        m_starts.push_back(start);
        start += span.second - span.first;
    }
}

SmartCutVideo::SmartCutVideo(boost::intrusive_ptr<Proc::IStreamRaw> source, SpanTimeLine spans, Core::Property reencoder)
    : m_source(std::move(source)), m_spans(std::move(spans)), m_reencoder(std::move(reencoder)),
      m_unitLengthSize(UnitLengthSize(m_source->GetFormatCodec()->GetPrivateData()))
{
}

boost::intrusive_ptr<Proc::IDataPacket> SmartCutVideo::ReadSource()
{
    boost::intrusive_ptr<Proc::IDataPacket> packet = m_lookahead ? std::move(m_lookahead) : m_source->Read();
    m_lookahead.reset();
    if (!packet)
        return nullptr;
    if (packet->IsKeyFrame())
        m_sinceKey.clear();
    m_sinceKey.push_back(packet);
    return packet;
}

boost::intrusive_ptr<Proc::IDataPacket> SmartCutVideo::Next()
{
    while (m_ready.empty())
    {
        if (m_span >= m_spans.Count())
            return nullptr;
        const boost::intrusive_ptr<Proc::IDataPacket> packet = ReadSource();
        if (!packet)
        {
            m_span = m_spans.Count();
            return nullptr;
        }
        const std::int64_t time = packet->GetPts();
        while (m_span < m_spans.Count() && time >= m_spans[m_span].second)
        {
            ++m_span;
            m_spanBegun = false;
        }
        if (m_span >= m_spans.Count() || time < m_spans[m_span].first)
            continue;
        if (!m_spanBegun)
        {
            m_spanBegun = true;
            if (!packet->IsKeyFrame())
            {
                Reencode(m_spans[m_span]);
                continue;
            }
        }
        Emit(*packet, m_spans.Shift(m_span, time), m_spans.Shift(m_span, packet->GetDts()));
    }
    boost::intrusive_ptr<Proc::IDataPacket> next = std::move(m_ready.front());
    m_ready.pop_front();
    return next;
}

// The span begins at the last packet read, between key frames: the pictures from there to the
// next key frame (held back for the copy) or to the span's end are encoded again.
void SmartCutVideo::Reencode(const Span& span)
{
    std::vector<boost::intrusive_ptr<Proc::IDataPacket>> group = m_sinceKey;
    while (boost::intrusive_ptr<Proc::IDataPacket> packet = m_source->Read())
    {
        if (packet->IsKeyFrame() || packet->GetPts() >= span.second)
        {
            m_lookahead = packet;
            break;
        }
        group.push_back(packet);
        m_sinceKey.push_back(packet);
    }
    const std::int64_t end = m_lookahead ? std::min(span.second, m_lookahead->GetPts()) : span.second;

    std::size_t next = 0;
    boost::intrusive_ptr<Proc::IStreamRaw> packets(new PacketSourceStream(
        m_source->GetFormatCodec(), [&]() -> boost::intrusive_ptr<Proc::IDataPacket> {
            return next < group.size() ? SharePacket(*group[next++]) : nullptr;
        }));
    const auto codecs = Core::CoreManager::Instance().GetCodecFactory();
    const boost::intrusive_ptr<Proc::IStreamVideo> pictures(
        new TimeWindowVideo(codecs->CreateVideoDecoder(packets), span.first, end));
    const boost::intrusive_ptr<Proc::IStreamRaw> encoded = codecs->CreateVideoEncoder(pictures, m_reencoder)->GetOutputStream();
    while (const boost::intrusive_ptr<Proc::IDataPacket> packet = encoded->Read())
    {
        boost::intrusive_ptr<Proc::IDataPacket> unit = packet;
        if (m_unitLengthSize > 0)
        {
            const Bytes bytes = StartCodesToLengthPrefixed(packet->GetData(), packet->GetSize(), m_unitLengthSize);
            const boost::intrusive_ptr<Proc::DataPacketFF> converted = Proc::DataPacketFF::Create(bytes.data(), bytes.size());
            converted->GetAVPacket()->flags = packet->GetAVPacket()->flags;
            converted->SetDuration(packet->GetDuration());
            unit = converted;
        }
        Emit(*unit, m_spans.Shift(m_span, packet->GetPts()), m_spans.Shift(m_span, packet->GetDts()));
    }
    encoded->Terminate();
}

void SmartCutVideo::Emit(const Proc::IDataPacket& packet, std::int64_t pts, std::int64_t dts)
{
    if (m_lastDts != Proc::NO_TIME_STAMP && dts <= m_lastDts)
        dts = m_lastDts + 1;
    pts = std::max(pts, dts);
    m_lastDts = dts;
    boost::intrusive_ptr<Proc::IDataPacket> copy = SharePacket(packet);
    copy->SetPts(pts);
    copy->SetDts(dts);
    m_ready.push_back(std::move(copy));
}

SpanAudio::SpanAudio(boost::intrusive_ptr<Proc::IStreamRaw> source, SpanTimeLine spans)
    : m_source(std::move(source)), m_spans(std::move(spans))
{
}

boost::intrusive_ptr<Proc::IDataPacket> SpanAudio::Next()
{
    while (m_span < m_spans.Count())
    {
        const boost::intrusive_ptr<Proc::IDataPacket> packet = m_source->Read();
        if (!packet)
            break;
        const std::int64_t duration = std::max<std::int64_t>(packet->GetDuration(), 0);
        const std::int64_t middle = packet->GetPts() + duration / 2;
        while (m_span < m_spans.Count() && middle >= m_spans[m_span].second)
            ++m_span;
        if (m_span >= m_spans.Count() || middle < m_spans[m_span].first)
            continue;
        std::int64_t pts = m_spans.Shift(m_span, packet->GetPts());
        if (m_end != Proc::NO_TIME_STAMP)
            pts = std::max(pts, m_end);
        m_end = pts + duration;
        boost::intrusive_ptr<Proc::IDataPacket> copy = SharePacket(*packet);
        copy->SetPts(pts);
        copy->SetDts(pts);
        return copy;
    }
    m_span = m_spans.Count();
    return nullptr;
}
}
