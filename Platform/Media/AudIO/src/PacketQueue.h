#pragma once

#include <Korvel/Proc/IDataAudio.h>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace Korvel::AudIO::Details
{
// Packets between a producer that must never block (the sound server's thread) and one reader.
// Beyond the soft cap the oldest packet is dropped; the first drop of each overflow is logged
// as an error, since it means the reader has stalled.
class PacketQueue
{
public:
    using Packet = boost::intrusive_ptr<Proc::IDataAudio>;
    enum class PopResult
    {
        Popped,
        TimedOut,
        Released, // released and empty
    };

    explicit PacketQueue(std::size_t softCap);

    void Push(Packet packet);
    PopResult PopUntil(Packet& out, std::chrono::steady_clock::time_point deadline);
    // Wakes the reader; queued packets are still delivered.
    void Release();
    // Empty and not released.
    void Reset();
    bool Empty() const;
    std::size_t Size() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Packet> m_packets;
    std::size_t m_softCap;
    bool m_released = false;
    bool m_overflowing = false;
};
} // namespace Korvel::AudIO::Details
