/*
 * Passes packets from a producer to a waiting reader under one mutex, dropping the oldest when
 * full.
 */
#include "PacketQueue.h"

#include <glog/logging.h>

namespace Korvel::AudIO::Details
{
// A cap of 0 becomes 1, since Push would otherwise pop from an empty queue.
PacketQueue::PacketQueue(std::size_t softCap)
    : m_softCap(softCap == 0 ? 1 : softCap)
{
}

void PacketQueue::Push(Packet packet)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Packets pushed after Release are discarded until Reset.
    if (m_released)
        return;
    if (m_packets.size() >= m_softCap)
    {
        if (!m_overflowing)
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": The audio reader is not read; dropping the oldest packets beyond "
                       << m_softCap << " queued";
        m_overflowing = true;
        // Makes room for the new packet, so the size never exceeds the cap.
        m_packets.pop_front();
    }
    else if (m_packets.size() < m_softCap / 2)
    {
        // A new overflow is logged only after the queue falls below half: with a cap of 10, a push
        // must find fewer than 5 packets.
        m_overflowing = false;
    }
    m_packets.push_back(std::move(packet));
    m_changed.notify_one();
}

PacketQueue::PopResult PacketQueue::PopUntil(Packet& out, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_until(lock, deadline, [this] { return m_released || !m_packets.empty(); });
    // Packets come before the released state, so the reader drains the queue first.
    if (!m_packets.empty())
    {
        out = std::move(m_packets.front());
        m_packets.pop_front();
        return PopResult::Popped;
    }
    return m_released ? PopResult::Released : PopResult::TimedOut;
}

void PacketQueue::Release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

void PacketQueue::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packets.clear();
    m_released = false;
    m_overflowing = false;
}

bool PacketQueue::Empty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets.empty();
}

std::size_t PacketQueue::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packets.size();
}
} // namespace Korvel::AudIO::Details
