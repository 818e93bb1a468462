#pragma once

#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/MuxerFF.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace Korvel::Proc
{
// The per-stream queue of MuxerFF. It gives every packet a decoding time stamp and a presentation
// time stamp that FFmpeg accepts, in the stream's time base (NO_TIME_STAMP = unset):
// - a missing presentation time stamp takes the decoding time stamp;
// - a packet without a decoding time stamp gets last + 1 once a decoding time stamp is known;
//   before that it waits (pending) until a packet with one arrives (the waiting packets then get
//   D - N ... D - 1) or until ten are waiting (each then takes its presentation time stamp);
// - a presentation time stamp never stays below the decoding time stamp.
// Packets with their final time stamps are "ready", oldest first.
//
// Used only from the thread that drives the muxer; no lock.
class MuxerFF::StreamPacketQueue
{
public:
    // Number of packets without any decoding time stamp that may wait for one.
    static constexpr std::size_t MAX_PENDING = 10;

    void Push(const boost::intrusive_ptr<IDataPacket>& packet);
    // The oldest ready packet, removed from the queue; null when none is ready.
    boost::intrusive_ptr<IDataPacket> Pop();
    // Gives `packet` the decoding time stamp `dts` (raising its presentation time stamp to it when
    // below) and appends it to the ready packets.
    void PushQueueDTS(const boost::intrusive_ptr<IDataPacket>& packet, std::int64_t dts);
    // The end of the stream: every packet still waiting for a decoding time stamp becomes ready
    // with its presentation time stamp as decoding time stamp, in arrival order.
    void Flush();

    // True when no packet is ready.
    bool IsEmpty() const { return m_ready.empty(); }
    std::size_t GetPendingCount() const { return m_pending.size(); }

private:
    std::int64_t m_lastDts = NO_TIME_STAMP;
    std::vector<boost::intrusive_ptr<IDataPacket>> m_pending;
    std::list<boost::intrusive_ptr<IDataPacket>> m_ready;
};
}
