#include "FakeAudioDriver.h"

#include <cstring>

namespace Korvel::Rv::Testing
{
void FakeDataQueue::Push(std::vector<std::uint8_t> entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
    m_changed.notify_all();
}

std::size_t FakeDataQueue::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void FakeDataQueue::DestroyPort(Native::mach_port_t port)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_destroyed.insert(port);
    m_changed.notify_all();
}

Native::IOReturn FakeDataQueue::WaitForAvailableData(Native::mach_port_t port)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_entries.empty() || m_destroyed.count(port) > 0; });
    return m_destroyed.count(port) > 0 ? Native::kIOReturnNotOpen : Native::kIOReturnSuccess;
}

bool FakeDataQueue::DataAvailable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_entries.empty();
}

Native::DataQueueEntryView FakeDataQueue::Peek() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.empty())
        return {};
    return {m_entries.front().data(), m_entries.front().size()};
}

Native::IOReturn FakeDataQueue::Dequeue()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.empty())
        return Native::kIOReturnUnderrun;
    m_entries.pop_front();
    return Native::kIOReturnSuccess;
}

std::vector<std::uint8_t> FakeAudioDriver::Entry(float rate, float channels, const std::vector<float>& samples)
{
    const std::uint32_t payload = static_cast<std::uint32_t>(8 + samples.size() * 4);
    std::vector<std::uint8_t> bytes(4 + payload);
    std::memcpy(bytes.data(), &payload, 4);
    std::memcpy(bytes.data() + 4, &rate, 4);
    std::memcpy(bytes.data() + 8, &channels, 4);
    std::memcpy(bytes.data() + 12, samples.data(), samples.size() * 4);
    return bytes;
}

std::vector<std::uint8_t> FakeAudioDriver::StopEntry()
{
    return std::vector<std::uint8_t>(4, 0);
}

Native::IOReturn FakeAudioDriver::MatchService(const std::string&, Native::io_iterator_t* iterator)
{
    ++matches;
    *iterator = 11;
    return script.matchResult;
}

Native::io_service_t FakeAudioDriver::IteratorNext(Native::io_iterator_t)
{
    return script.serviceFound ? 21 : 0;
}

Native::IOReturn FakeAudioDriver::Open(Native::io_service_t, Native::task_port_t, std::uint32_t, Native::io_connect_t* connection)
{
    ++opens;
    *connection = script.openResult == Native::kIOReturnSuccess ? 31 : 0;
    return script.openResult;
}

Native::IOReturn FakeAudioDriver::Close(Native::io_connect_t)
{
    ++closes;
    return Native::kIOReturnSuccess;
}

Native::IOReturn FakeAudioDriver::CallMethod(Native::io_connect_t, std::uint32_t selector)
{
    if (selector == 0)
    {
        ++tapStarts;
        return script.tapResult;
    }
    ++stops;
    return script.stopResult;
}

Native::IOReturn FakeAudioDriver::CallScalarMethod(Native::io_connect_t, std::uint32_t, std::uint64_t* output,
                                                   std::uint32_t* outputCount)
{
    ++canGrabCalls;
    if (script.canGrabResult == Native::kIOReturnSuccess)
    {
        *output = script.canGrab;
        *outputCount = 1;
    }
    return script.canGrabResult;
}

Native::mach_port_t FakeAudioDriver::AllocateNotificationPort()
{
    return script.portAvailable ? m_nextPort++ : 0;
}

Native::IOReturn FakeAudioDriver::SetNotificationPort(Native::io_connect_t, std::uint32_t, Native::mach_port_t, std::uint32_t)
{
    return script.setPortResult;
}

Native::IOReturn FakeAudioDriver::DestroyPort(Native::mach_port_t port)
{
    ++destroyedPorts;
    queue->DestroyPort(port);
    return Native::kIOReturnSuccess;
}

Native::IOReturn FakeAudioDriver::MapMemory(Native::io_connect_t, std::uint32_t, Native::task_port_t, std::uint64_t* address,
                                            std::uint64_t* size, std::shared_ptr<Native::IDataQueue>* mapped, std::uint32_t)
{
    if (script.mapResult != Native::kIOReturnSuccess)
        return script.mapResult;
    *address = 0x1000;
    *size = 65536;
    *mapped = queue;
    return Native::kIOReturnSuccess;
}

Native::IOReturn FakeAudioDriver::UnmapMemory(Native::io_connect_t, std::uint32_t, Native::task_port_t, std::uint64_t)
{
    ++unmaps;
    return Native::kIOReturnSuccess;
}
} // namespace Korvel::Rv::Testing
