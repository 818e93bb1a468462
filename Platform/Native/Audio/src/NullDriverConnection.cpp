#include "Native/DriverConnection.h"

namespace Native
{
task_port_t NullDriverConnection::CurrentTask() const
{
    return 1;
}

IOReturn NullDriverConnection::MatchService(const std::string&, io_iterator_t* iterator)
{
    if (iterator)
        *iterator = 0;
    return kIOReturnSuccess;
}

io_service_t NullDriverConnection::IteratorNext(io_iterator_t)
{
    return 0;
}

void NullDriverConnection::ReleaseObject(io_object_t)
{
}

IOReturn NullDriverConnection::Open(io_service_t, task_port_t, std::uint32_t, io_connect_t* connection)
{
    if (connection)
        *connection = 0;
    return kIOReturnNoDevice;
}

IOReturn NullDriverConnection::Close(io_connect_t)
{
    return kIOReturnNoDevice;
}

IOReturn NullDriverConnection::CallMethod(io_connect_t, std::uint32_t)
{
    return kIOReturnNoDevice;
}

IOReturn NullDriverConnection::CallScalarMethod(io_connect_t, std::uint32_t, std::uint64_t*, std::uint32_t* outputCount)
{
    if (outputCount)
        *outputCount = 0;
    return kIOReturnNoDevice;
}

mach_port_t NullDriverConnection::AllocateNotificationPort()
{
    return 0;
}

IOReturn NullDriverConnection::SetNotificationPort(io_connect_t, std::uint32_t, mach_port_t, std::uint32_t)
{
    return kIOReturnNoDevice;
}

IOReturn NullDriverConnection::DestroyPort(mach_port_t)
{
    return kIOReturnNoDevice;
}

IOReturn NullDriverConnection::MapMemory(io_connect_t, std::uint32_t, task_port_t, std::uint64_t* address,
                                         std::uint64_t* size, std::shared_ptr<IDataQueue>* queue, std::uint32_t)
{
    if (address)
        *address = 0;
    if (size)
        *size = 0;
    if (queue)
        queue->reset();
    return kIOReturnNoDevice;
}

IOReturn NullDriverConnection::UnmapMemory(io_connect_t, std::uint32_t, task_port_t, std::uint64_t)
{
    return kIOReturnNoDevice;
}
} // namespace Native
