/*
 * Lets a job pause or end its packet streams from another thread. Each stream asks the shared gate
 * before it reads its source, and the reader sleeps there while the gate is paused. The gate is
 * held by reference, so it must outlive the streams.
 */
#include "GatedStream.h"

#include <Korvel/Proc/IDataPacket.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
void StreamGate::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = true;
}

void StreamGate::Resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paused = false;
    }
    m_changed.notify_all();
}

void StreamGate::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool StreamGate::IsClosed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}

bool StreamGate::WaitOpen()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Closing also wakes a paused reader, which then gets false; otherwise a job stopped while
    // paused would never end.
    m_changed.wait(lock, [this] { return !m_paused || m_closed; });
    return !m_closed;
}

GatedStream::GatedStream(boost::intrusive_ptr<Korvel::Proc::IStreamRaw> source, StreamGate& gate)
    : m_source(std::move(source)), m_gate(gate)
{
}

std::int64_t GatedStream::GetReachedTime() const
{
    return m_reached.load();
}

boost::intrusive_ptr<Korvel::Proc::IDataPacket> GatedStream::Read()
{
    if (!m_gate.WaitOpen())
        return nullptr;
    boost::intrusive_ptr<Korvel::Proc::IDataPacket> packet = m_source->Read();
    // The gate may have closed while the source was being read; that packet is dropped.
    if (!packet || m_gate.IsClosed())
    {
        m_ended.store(true);
        return nullptr;
    }
    // A negative duration counts as 0. Packets may come out of time order, so only a later end
    // moves the mark: after an end of 80000, one of 60000 leaves it at 80000.
    const std::int64_t end = packet->GetPts() + std::max<std::int64_t>(packet->GetDuration(), 0);
    if (end > m_reached.load())
        m_reached.store(end);
    return packet;
}
}
