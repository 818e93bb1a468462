#pragma once

// The connection to a kernel audio driver that publishes a service with a user client and a
// shared data queue: service lookup, user-client calls, notification port and queue mapping,
// call for call. Linux has no such driver: production uses NullDriverConnection, which finds no
// service, so a driver client stays unconnected. Tests install an in-memory driver.

#include "Native/IOKitCompat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Native
{
// One entry of the shared queue as the memory holds it: `size` readable bytes from `data`,
// starting with the entry's own u32 size header. An empty view means "no entry".
struct DataQueueEntryView
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The driver's shared data queue as mapped into the process.
class IDataQueue
{
public:
    virtual ~IDataQueue() = default;

    // Blocks until the queue holds data or the notification port is destroyed.
    virtual IOReturn WaitForAvailableData(mach_port_t port) = 0;
    virtual bool DataAvailable() const = 0;
    // The first entry without removing it; an empty view when there is none.
    virtual DataQueueEntryView Peek() const = 0;
    // Removes the first entry without copying it.
    virtual IOReturn Dequeue() = 0;
};

class IDriverConnection
{
public:
    virtual ~IDriverConnection() = default;

    virtual task_port_t CurrentTask() const = 0;

    // Looks up the services of the class; the first is taken from the iterator with
    // IteratorNext (0 when there is none), then the iterator is released.
    virtual IOReturn MatchService(const std::string& serviceClassName, io_iterator_t* iterator) = 0;
    virtual io_service_t IteratorNext(io_iterator_t iterator) = 0;
    virtual void ReleaseObject(io_object_t object) = 0;

    virtual IOReturn Open(io_service_t service, task_port_t task, std::uint32_t type, io_connect_t* connection) = 0;
    virtual IOReturn Close(io_connect_t connection) = 0;

    // A user-client method without input or output.
    virtual IOReturn CallMethod(io_connect_t connection, std::uint32_t selector) = 0;
    // A user-client method without input and with scalar outputs (`*outputCount` in: room, out: used).
    virtual IOReturn CallScalarMethod(io_connect_t connection, std::uint32_t selector, std::uint64_t* output,
                                      std::uint32_t* outputCount) = 0;

    // 0 when no port can be made.
    virtual mach_port_t AllocateNotificationPort() = 0;
    virtual IOReturn SetNotificationPort(io_connect_t connection, std::uint32_t type, mach_port_t port,
                                         std::uint32_t reference) = 0;
    // Destroying the port wakes a thread blocked in WaitForAvailableData.
    virtual IOReturn DestroyPort(mach_port_t port) = 0;

    // Maps the shared queue: its address, size and the queue object that reads it.
    virtual IOReturn MapMemory(io_connect_t connection, std::uint32_t memoryType, task_port_t task,
                               std::uint64_t* address, std::uint64_t* size, std::shared_ptr<IDataQueue>* queue,
                               std::uint32_t options) = 0;
    virtual IOReturn UnmapMemory(io_connect_t connection, std::uint32_t memoryType, task_port_t task,
                                 std::uint64_t address) = 0;
};

// The production connection on Linux: MatchService succeeds and the iterator is empty;
// every other call fails with kIOReturnNoDevice (no port: 0).
class NullDriverConnection : public IDriverConnection
{
public:
    task_port_t CurrentTask() const override;
    IOReturn MatchService(const std::string& serviceClassName, io_iterator_t* iterator) override;
    io_service_t IteratorNext(io_iterator_t iterator) override;
    void ReleaseObject(io_object_t object) override;
    IOReturn Open(io_service_t service, task_port_t task, std::uint32_t type, io_connect_t* connection) override;
    IOReturn Close(io_connect_t connection) override;
    IOReturn CallMethod(io_connect_t connection, std::uint32_t selector) override;
    IOReturn CallScalarMethod(io_connect_t connection, std::uint32_t selector, std::uint64_t* output,
                              std::uint32_t* outputCount) override;
    mach_port_t AllocateNotificationPort() override;
    IOReturn SetNotificationPort(io_connect_t connection, std::uint32_t type, mach_port_t port,
                                 std::uint32_t reference) override;
    IOReturn DestroyPort(mach_port_t port) override;
    IOReturn MapMemory(io_connect_t connection, std::uint32_t memoryType, task_port_t task, std::uint64_t* address,
                       std::uint64_t* size, std::shared_ptr<IDataQueue>* queue, std::uint32_t options) override;
    IOReturn UnmapMemory(io_connect_t connection, std::uint32_t memoryType, task_port_t task,
                         std::uint64_t address) override;
};

// The process-wide driver connection: a NullDriverConnection unless another one was installed.
std::shared_ptr<IDriverConnection> DriverConnection();
// Installs a connection (tests); null restores the production one.
void SetDriverConnection(std::shared_ptr<IDriverConnection> connection);
} // namespace Native
