/*
 * Picks the packets of the kept spans out of the source streams and moves them onto the output's
 * closed time line. SmartCutVideo and SpanAudio each pull from their own stream and only ever step
 * forward through the spans, so packets must arrive in rising time. What they return are new
 * references over the source's bytes, or over those of an encoded run, so new time stamps leave
 * the packets they came from untouched.
 */
#include "SpanCopy.h"

#include "JobErrors.h"

#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
boost::intrusive_ptr<Proc::IDataPacket> SharePacket(const Proc::IDataPacket& packet)
{
    // The new packet holds a reference to the same data buffer, so no picture or sound bytes are
    // duplicated here.
    Proc::SafePacket copy = Proc::AllocatePacket();
    if (av_packet_ref(copy.get(), packet.GetAVPacket()) < 0)
        ThrowJobError(Proc::TRANSCODING_ERROR_UNKNOWN, "Can't reference a packet of the recording");
    return Proc::DataPacketFF::Adopt(copy.get());
}

SpanTimeLine::SpanTimeLine(std::vector<Span> kept) : m_kept(std::move(kept))
{
    // Spans of 2 to 5 s and 8 to 10 s get the starts 0 and 3 s; source time 9 s in the second then
    // shifts to 9 - 8 + 3 = 4 s.
    std::int64_t start = 0;
    for (const Span& span : m_kept)
    {
        m_starts.push_back(start);
        start += span.second - span.first;
    }
}

SmartCutVideo::SmartCutVideo(boost::intrusive_ptr<Proc::IStreamRaw> source, SpanTimeLine spans,
                             std::vector<std::shared_future<EncodedRun>> runs)
    : m_source(std::move(source)), m_spans(std::move(spans)), m_runs(std::move(runs))
{
    // One entry for each span, whatever was passed in: added entries are futures without a state,
    // which TakeRun reports if it needs one.
    m_runs.resize(m_spans.Count());
}

boost::intrusive_ptr<Proc::IDataPacket> SmartCutVideo::ReadSource()
{
    // The packet TakeRun held back goes first; it has already left the source and would be lost
    // otherwise.
    boost::intrusive_ptr<Proc::IDataPacket> packet = m_lookahead ? std::move(m_lookahead) : m_source->Read();
    m_lookahead.reset();
    return packet;
}

boost::intrusive_ptr<Proc::IDataPacket> SmartCutVideo::Next()
{
    // One round may queue a single packet, a whole run or nothing, so reading goes on until
    // something is ready.
    while (m_ready.empty())
    {
        if (m_span >= m_spans.Count())
            return nullptr;
        const boost::intrusive_ptr<Proc::IDataPacket> packet = ReadSource();
        if (!packet)
        {
            // Marks all spans as done, so a later call returns null without reading an exhausted
            // source.
            m_span = m_spans.Count();
            return nullptr;
        }
        const std::int64_t time = packet->GetPts();
        // A loop, since a short span may hold no picture at all and several can be passed by one
        // packet.
        while (m_span < m_spans.Count() && time >= m_spans[m_span].second)
        {
            ++m_span;
            m_spanBegun = false;
        }
        if (m_span >= m_spans.Count() || time < m_spans[m_span].first)
            continue;
        // Only the first picture of a span decides. With key frames at 1 s and 2 s and a span from
        // 1.4 s, the run covers 1.4 s up to 2 s; the key frame at 2 s then finds the span begun
        // and is copied.
        if (!m_spanBegun)
        {
            m_spanBegun = true;
            if (!packet->IsKeyFrame())
            {
                TakeRun(m_spans[m_span]);
                continue;
            }
        }
        Emit(*packet, m_spans.Shift(m_span, time), m_spans.Shift(m_span, packet->GetDts()));
    }
    boost::intrusive_ptr<Proc::IDataPacket> next = std::move(m_ready.front());
    m_ready.pop_front();
    return next;
}

// The span begins at the last packet read, between key frames: the source's packets up to the
// next key frame (held back for the copy) or to the span's end give way to the encoded run.
void SmartCutVideo::TakeRun(const Span& span)
{
    if (!m_runs[m_span].valid())
        ThrowJobError(Proc::TRANSCODING_ERROR_UNKNOWN, "No pictures were encoded for a cut between key frames");
    // Reads the source directly: Next has just taken the packet that led here, so nothing is held
    // back at this point.
    while (boost::intrusive_ptr<Proc::IDataPacket> packet = m_source->Read())
    {
        if (packet->IsKeyFrame() || packet->GetPts() >= span.second)
        {
            m_lookahead = packet;
            break;
        }
    }
    // Waits if the run is not ready yet, and throws here if its encoding failed.
    for (const boost::intrusive_ptr<Proc::IDataPacket>& packet : m_runs[m_span].get())
        Emit(*packet, m_spans.Shift(m_span, packet->GetPts()), m_spans.Shift(m_span, packet->GetDts()));
}

void SmartCutVideo::Emit(const Proc::IDataPacket& packet, std::int64_t pts, std::int64_t dts)
{
    // Keeps decoding times strictly rising where a run meets copied packets: after 1000, a packet
    // with DTS 990 and PTS 995 gets 1001 for both.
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
        // With a span ending at 1000, a packet from 970 lasting 40 has its middle at 990 and
        // stays; one from 990 has it at 1010 and falls outside.
        const std::int64_t middle = packet->GetPts() + duration / 2;
        while (m_span < m_spans.Count() && middle >= m_spans[m_span].second)
            ++m_span;
        if (m_span >= m_spans.Count() || middle < m_spans[m_span].first)
            continue;
        std::int64_t pts = m_spans.Shift(m_span, packet->GetPts());
        // A packet that began before its cut shifts to before its span's start: one due at 2990 is
        // moved to 3015 if the sound before it lasts until then.
        if (m_end != Proc::NO_TIME_STAMP)
            pts = std::max(pts, m_end);
        m_end = pts + duration;
        boost::intrusive_ptr<Proc::IDataPacket> copy = SharePacket(*packet);
        copy->SetPts(pts);
        copy->SetDts(pts);
        return copy;
    }
    // As with the pictures, the end of the source is remembered, so later calls return null at
    // once.
    m_span = m_spans.Count();
    return nullptr;
}
}
