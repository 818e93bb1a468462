/*
 * Declares an audio driver connection and its data queue held in memory, so that reader code can
 * run without a kernel driver. A test sets the script, hands the driver to the reader and pushes
 * raw entries into the queue, while the reader waits, peeks and dequeues through the interface.
 * The queue carries a mutex because these two sides work on different threads. The script and the
 * call counters are plain fields without a lock.
 */
#pragma once

#include "Native/DriverConnection.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

namespace Korvel::Rv::Testing
{
// The driver's shared queue in memory: raw entries, as a driver would write them.
class FakeDataQueue : public Native::IDataQueue
{
public:
    void Push(std::vector<std::uint8_t> entry);
    std::size_t Size() const;
    void DestroyPort(Native::mach_port_t port);

    Native::IOReturn WaitForAvailableData(Native::mach_port_t port) override;
    bool DataAvailable() const override;
    Native::DataQueueEntryView Peek() const override;
    Native::IOReturn Dequeue() override;

private:
    // Mutable so that the const methods Size, DataAvailable and Peek can lock it too.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Appending to a deque keeps references to its present elements valid, so a Push does not move
    // the bytes of the front entry.
    std::deque<std::vector<std::uint8_t>> m_entries;
    std::set<Native::mach_port_t> m_destroyed;
};

// A kernel audio driver in memory, with every step's result scripted.
class FakeAudioDriver : public Native::IDriverConnection
{
public:
    struct Script
    {
        // The defaults describe a driver on which each step succeeds, so a test changes just the
        // step it wants to fail.
        bool serviceFound = true;
        Native::IOReturn matchResult = Native::kIOReturnSuccess;
        Native::IOReturn openResult = Native::kIOReturnSuccess;
        bool portAvailable = true;
        Native::IOReturn setPortResult = Native::kIOReturnSuccess;
        Native::IOReturn mapResult = Native::kIOReturnSuccess;
        Native::IOReturn tapResult = Native::kIOReturnSuccess;
        Native::IOReturn stopResult = Native::kIOReturnSuccess;
        Native::IOReturn canGrabResult = Native::kIOReturnSuccess;
        // Separate from canGrabResult, because the call itself can succeed and still answer 0.
        std::uint64_t canGrab = 1;
    };

    // An entry: payload size, rate, channel count, interleaved float samples.
    static std::vector<std::uint8_t> Entry(float rate, float channels, const std::vector<float>& samples);
    static std::vector<std::uint8_t> StopEntry();

    Script script;
    // Shared ownership lets the test go on pushing and counting while MapMemory's caller holds the
    // same queue.
    std::shared_ptr<FakeDataQueue> queue = std::make_shared<FakeDataQueue>();
    // The counters are not atomic, so compare them once the calls from other threads are over.
    int matches = 0;
    int opens = 0;
    int closes = 0;
    int tapStarts = 0;
    int stops = 0;
    int canGrabCalls = 0;
    int unmaps = 0;
    int destroyedPorts = 0;

    Native::task_port_t CurrentTask() const override { return 7; }
    Native::IOReturn MatchService(const std::string& serviceClassName, Native::io_iterator_t* iterator) override;
    Native::io_service_t IteratorNext(Native::io_iterator_t iterator) override;
    // Releases are neither recorded nor counted, so a test cannot notice a forgotten one here.
    void ReleaseObject(Native::io_object_t object) override {}
    Native::IOReturn Open(Native::io_service_t service, Native::task_port_t task, std::uint32_t type,
                          Native::io_connect_t* connection) override;
    Native::IOReturn Close(Native::io_connect_t connection) override;
    Native::IOReturn CallMethod(Native::io_connect_t connection, std::uint32_t selector) override;
    Native::IOReturn CallScalarMethod(Native::io_connect_t connection, std::uint32_t selector, std::uint64_t* output,
                                      std::uint32_t* outputCount) override;
    Native::mach_port_t AllocateNotificationPort() override;
    Native::IOReturn SetNotificationPort(Native::io_connect_t connection, std::uint32_t type, Native::mach_port_t port,
                                         std::uint32_t reference) override;
    Native::IOReturn DestroyPort(Native::mach_port_t port) override;
    Native::IOReturn MapMemory(Native::io_connect_t connection, std::uint32_t memoryType, Native::task_port_t task,
                               std::uint64_t* address, std::uint64_t* size, std::shared_ptr<Native::IDataQueue>* mapped,
                               std::uint32_t options) override;
    Native::IOReturn UnmapMemory(Native::io_connect_t connection, std::uint32_t memoryType, Native::task_port_t task,
                                 std::uint64_t address) override;

private:
    Native::mach_port_t m_nextPort = 100;
};
} // namespace Korvel::Rv::Testing
