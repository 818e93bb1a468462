/*
 * Sees to it that packets leave with a decoding timestamp. Push fills in missing stamps and then
 * either makes the packet ready or holds it back, PushQueueDTS puts the final stamps on it, and
 * Pop takes ready packets from the front. While no dts is known packets are held back, so Pop can
 * return null although packets were pushed.
 */
#include <Korvel/Proc/MuxerFFStreamPacketQueue.h>

#include <glog/logging.h>

namespace Korvel::Proc
{
void MuxerFF::StreamPacketQueue::Push(const boost::intrusive_ptr<IDataPacket>& packet)
{
    if (packet->GetPts() == NO_TIME_STAMP)
    {
        VLOG(20) << "Changing pts from " << packet->GetPts() << " to " << packet->GetDts() << " for stream "
                 << packet->GetStreamIndex();
        packet->SetPts(packet->GetDts());
    }

    const std::int64_t dts = packet->GetDts();
    if (dts == NO_TIME_STAMP)
    {
        // There is nothing to count from yet, so the packet waits for the first known dts, or
        // until MAX_PENDING packets wait and Flush ends the waiting.
        if (m_lastDts == NO_TIME_STAMP)
        {
            m_pending.push_back(packet);
            if (m_pending.size() >= MAX_PENDING)
                Flush();
            return;
        }
        PushQueueDTS(packet, m_lastDts + 1);
        return;
    }

    // The waiting packets get the values just below the first known dts, in arrival order: with
    // three waiting and dts 100 they get 97, 98 and 99.
    if (m_lastDts == NO_TIME_STAMP && !m_pending.empty())
    {
        const auto count = static_cast<std::int64_t>(m_pending.size());
        std::vector<boost::intrusive_ptr<IDataPacket>> pending;
        pending.swap(m_pending);
        for (std::int64_t i = 0; i < count; ++i)
            PushQueueDTS(pending[static_cast<std::size_t>(i)], dts - count + i);
    }
    PushQueueDTS(packet, dts);
}

boost::intrusive_ptr<IDataPacket> MuxerFF::StreamPacketQueue::Pop()
{
    if (m_ready.empty())
        return nullptr;
    boost::intrusive_ptr<IDataPacket> packet = std::move(m_ready.front());
    m_ready.pop_front();
    return packet;
}

void MuxerFF::StreamPacketQueue::PushQueueDTS(const boost::intrusive_ptr<IDataPacket>& packet, std::int64_t dts)
{
    const std::int64_t pts = packet->GetPts();
    if (packet->GetDts() != dts)
    {
        VLOG(20) << "Changing dts from " << packet->GetDts() << " to " << dts << " for stream "
                 << packet->GetStreamIndex();
        packet->SetDts(dts);
    }
    // A packet can't be shown before it is decoded, so pts is raised to dts.
    if (pts < dts)
    {
        VLOG(20) << "Changing pts from " << pts << " to " << dts << " for stream " << packet->GetStreamIndex();
        packet->SetPts(dts);
    }
    m_ready.push_back(packet);
    m_lastDts = dts;
}

void MuxerFF::StreamPacketQueue::Flush()
{
    std::vector<boost::intrusive_ptr<IDataPacket>> pending;
    pending.swap(m_pending);
    // No dts came to count back from, so pts stands in for it.
    for (const auto& packet : pending)
        PushQueueDTS(packet, packet->GetPts());
}
}
