/*
 * Forwards reads and seeks of one stream to a shared demuxer queue, while keeping its own packet
 * count, position and two-step seek: the target is stored first and carried out by DoSeek().
 */
#include "DemuxedStream.h"

namespace Korvel::Proc::Details
{
DemuxedStream::DemuxedStream(boost::intrusive_ptr<DemuxerQueue> demuxer, unsigned index)
    : m_demuxer(std::move(demuxer)), m_index(index), m_format(m_demuxer->GetParser()->GetStreamFormat(index))
{
    // From here on the queue keeps this stream's packets while others are read; those passed
    // earlier are gone.
    m_demuxer->SetStreamActive(m_index, true);
}

boost::intrusive_ptr<IDataPacket> DemuxedStream::Read()
{
    if (m_terminated)
        return nullptr;
    auto packet = m_demuxer->ReadPacket(m_index);
    if (packet)
    {
        ++m_packets;
        // A packet without a time stamp leaves the position at the last known one.
        if (packet->GetTimeStamp() != NO_TIME_STAMP)
            m_position = packet->GetTimeStamp();
    }
    return packet;
}

Core::Property DemuxedStream::GetSettings() const
{
    return Core::Property("settings");
}

std::int64_t DemuxedStream::GetDuration() const
{
    return m_demuxer->GetParser()->GetStreamDuration(m_index);
}

bool DemuxedStream::RequestSeek(std::int64_t time, boost::intrusive_ptr<IStream>)
{
    m_seekTarget = time;
    return true;
}

void DemuxedStream::DoSeek()
{
    const std::int64_t target = m_seekTarget.load();
    // Streams of one queue that seek to the same target before any read share one parser seek.
    m_seekResult = m_demuxer->Seek(target);
    if (m_seekResult)
        m_position = target;
}

Core::Property DemuxedStream::GetStatistic() const
{
    Core::Property statistic("statistic");
    statistic.SetChildT("packets", static_cast<std::int64_t>(m_packets.load()));
    return statistic;
}
}
