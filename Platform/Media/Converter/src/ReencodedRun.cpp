#include "ReencodedRun.h"

#include "H264Headers.h"
#include "PacketStreams.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ICodecFactory.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
namespace
{
// The decoded pictures whose time lies in [begin, end); remembers their times in `times`.
class TimeWindowVideo final : public PlainStream<Proc::IStreamVideo, Conf::IFormatCodecVideo>
{
public:
    TimeWindowVideo(boost::intrusive_ptr<Proc::IStreamVideo> decoded, std::int64_t begin, std::int64_t end,
                    std::vector<std::int64_t>& times, const std::atomic<bool>& cancelled)
        : PlainStream(decoded->GetFormatCodec()), m_decoded(std::move(decoded)), m_begin(begin), m_end(end),
          m_times(times), m_cancelled(cancelled)
    {
    }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        while (!IsTerminated() && !m_cancelled.load())
        {
            boost::intrusive_ptr<Proc::IDataVideo> frame = m_decoded->Read();
            if (!frame || frame->GetTimeStamp() >= m_end)
                return nullptr;
            if (frame->GetTimeStamp() >= m_begin)
            {
                m_times.push_back(frame->GetTimeStamp());
                return frame;
            }
        }
        return nullptr;
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }

private:
    boost::intrusive_ptr<Proc::IStreamVideo> m_decoded;
    std::int64_t m_begin;
    std::int64_t m_end;
    std::vector<std::int64_t>& m_times;
    const std::atomic<bool>& m_cancelled;
};

// The run's packets as a stream, for its decoder.
boost::intrusive_ptr<Proc::IStreamRaw> PacketsOf(const PacketList& packets,
                                                 const boost::intrusive_ptr<const Conf::IFormatCodec>& format)
{
    std::size_t next = 0;
    return new PacketSourceStream(format, [packets, next]() mutable -> boost::intrusive_ptr<Proc::IDataPacket> {
        return next < packets.size() ? packets[next++] : nullptr;
    });
}
}

RunGatherer::RunGatherer(std::vector<Span> kept, Ready ready) : m_kept(std::move(kept)), m_ready(std::move(ready)) {}

void RunGatherer::AddPicture(const boost::intrusive_ptr<Proc::IDataPacket>& packet)
{
    const std::int64_t time = packet->GetPts();
    const bool key = packet->IsKeyFrame();
    // A key frame, or the end of its span, ends an open run; the picture itself is copied.
    for (auto open = m_open.begin(); open != m_open.end();)
    {
        const Span& span = m_kept[open->span];
        if (!key && time < span.second)
        {
            open->packets.push_back(packet);
            ++open;
            continue;
        }
        m_ready(open->span, std::move(open->packets), key ? std::min(time, span.second) : span.second);
        open = m_open.erase(open);
    }
    if (key)
        m_sinceKeyFrame.clear();
    m_sinceKeyFrame.push_back(packet);
    // The first picture of a span: a run begins when it is no key frame.
    for (; m_nextSpan < m_kept.size() && time >= m_kept[m_nextSpan].first; ++m_nextSpan)
        if (!key && time < m_kept[m_nextSpan].second)
            m_open.push_back({m_nextSpan, m_sinceKeyFrame});
}

void RunGatherer::Finish()
{
    for (Gathering& open : m_open)
        m_ready(open.span, std::move(open.packets), m_kept[open.span].second);
    m_open.clear();
}

EncodedRun EncodeRun(const PacketList& packets, const boost::intrusive_ptr<const Conf::IFormatCodec>& format,
                     const Core::Property& reencoder, std::int64_t begin, std::int64_t end,
                     const std::atomic<bool>& cancelled)
{
    const int lengthSize = UnitLengthSize(format->GetPrivateData());
    const auto codecs = Core::CoreManager::Instance().GetCodecFactory();
    std::vector<std::int64_t> times;
    // A run is a few pictures: one decoding thread keeps up with the encoder.
    const boost::intrusive_ptr<Proc::IStreamVideo> pictures(new TimeWindowVideo(
        codecs->CreateVideoDecoderWithThreads(PacketsOf(packets, format), 1), begin, end, times, cancelled));
    const boost::intrusive_ptr<Proc::IStreamRaw> encoded = codecs->CreateVideoEncoder(pictures, reencoder)->GetOutputStream();
    EncodedRun run;
    while (const boost::intrusive_ptr<Proc::IDataPacket> packet = encoded->Read())
    {
        if (lengthSize == 0)
        {
            run.push_back(packet);
            continue;
        }
        const Bytes bytes = StartCodesToLengthPrefixed(packet->GetData(), packet->GetSize(), lengthSize);
        const boost::intrusive_ptr<Proc::DataPacketFF> converted = Proc::DataPacketFF::Create(bytes.data(), bytes.size());
        converted->GetAVPacket()->flags = packet->GetAVPacket()->flags;
        converted->SetPts(packet->GetPts());
        converted->SetDts(packet->GetDts());
        converted->SetDuration(packet->GetDuration());
        run.push_back(converted);
    }
    encoded->Terminate();
    // The encoder puts its pictures on the grid of the frame rate; one packet for each picture in
    // order (no B-frames) takes the source picture's own time back, so that the run meets the
    // copied pictures where they are.
    if (run.size() == times.size())
        for (std::size_t i = 0; i < run.size(); ++i)
        {
            run[i]->SetPts(times[i]);
            run[i]->SetDts(times[i]);
        }
    return run;
}
}
