#pragma once

// The handle types and result codes of the kernel-driver protocol, with the values the driver
// side uses, so that driver clients keep their shape on Linux. See DriverConnection.h.

#include <cstdint>

namespace Native
{
using IOReturn = std::int32_t;
using io_object_t = std::uint32_t;
using io_service_t = io_object_t;
using io_iterator_t = io_object_t;
using io_connect_t = io_object_t;
using mach_port_t = std::uint32_t;
using task_port_t = mach_port_t;

// Options of MapMemory.
constexpr std::uint32_t kIOMapAnywhere = 0x00000001;

namespace Detail
{
constexpr IOReturn IOKitCommonError(std::uint32_t code)
{
    return static_cast<IOReturn>(0xE0000000u | code);
}
}

constexpr IOReturn kIOReturnSuccess = 0;
constexpr IOReturn kIOReturnError = Detail::IOKitCommonError(0x2bc);
constexpr IOReturn kIOReturnNoMemory = Detail::IOKitCommonError(0x2bd);
constexpr IOReturn kIOReturnNoResources = Detail::IOKitCommonError(0x2be);
constexpr IOReturn kIOReturnIPCError = Detail::IOKitCommonError(0x2bf);
constexpr IOReturn kIOReturnNoDevice = Detail::IOKitCommonError(0x2c0);
constexpr IOReturn kIOReturnNotPrivileged = Detail::IOKitCommonError(0x2c1);
constexpr IOReturn kIOReturnBadArgument = Detail::IOKitCommonError(0x2c2);
constexpr IOReturn kIOReturnLockedRead = Detail::IOKitCommonError(0x2c3);
constexpr IOReturn kIOReturnLockedWrite = Detail::IOKitCommonError(0x2c4);
constexpr IOReturn kIOReturnExclusiveAccess = Detail::IOKitCommonError(0x2c5);
constexpr IOReturn kIOReturnBadMessageID = Detail::IOKitCommonError(0x2c6);
constexpr IOReturn kIOReturnUnsupported = Detail::IOKitCommonError(0x2c7);
constexpr IOReturn kIOReturnVMError = Detail::IOKitCommonError(0x2c8);
constexpr IOReturn kIOReturnInternalError = Detail::IOKitCommonError(0x2c9);
constexpr IOReturn kIOReturnIOError = Detail::IOKitCommonError(0x2ca);
constexpr IOReturn kIOReturnCannotLock = Detail::IOKitCommonError(0x2cc);
constexpr IOReturn kIOReturnNotOpen = Detail::IOKitCommonError(0x2cd);
constexpr IOReturn kIOReturnNotReadable = Detail::IOKitCommonError(0x2ce);
constexpr IOReturn kIOReturnNotWritable = Detail::IOKitCommonError(0x2cf);
constexpr IOReturn kIOReturnNotAligned = Detail::IOKitCommonError(0x2d0);
constexpr IOReturn kIOReturnBadMedia = Detail::IOKitCommonError(0x2d1);
constexpr IOReturn kIOReturnStillOpen = Detail::IOKitCommonError(0x2d2);
constexpr IOReturn kIOReturnRLDError = Detail::IOKitCommonError(0x2d3);
constexpr IOReturn kIOReturnDMAError = Detail::IOKitCommonError(0x2d4);
constexpr IOReturn kIOReturnBusy = Detail::IOKitCommonError(0x2d5);
constexpr IOReturn kIOReturnTimeout = Detail::IOKitCommonError(0x2d6);
constexpr IOReturn kIOReturnOffline = Detail::IOKitCommonError(0x2d7);
constexpr IOReturn kIOReturnNotReady = Detail::IOKitCommonError(0x2d8);
constexpr IOReturn kIOReturnNotAttached = Detail::IOKitCommonError(0x2d9);
constexpr IOReturn kIOReturnNoChannels = Detail::IOKitCommonError(0x2da);
constexpr IOReturn kIOReturnNoSpace = Detail::IOKitCommonError(0x2db);
constexpr IOReturn kIOReturnPortExists = Detail::IOKitCommonError(0x2dd);
constexpr IOReturn kIOReturnCannotWire = Detail::IOKitCommonError(0x2de);
constexpr IOReturn kIOReturnNoInterrupt = Detail::IOKitCommonError(0x2df);
constexpr IOReturn kIOReturnNoFrames = Detail::IOKitCommonError(0x2e0);
constexpr IOReturn kIOReturnMessageTooLarge = Detail::IOKitCommonError(0x2e1);
constexpr IOReturn kIOReturnNotPermitted = Detail::IOKitCommonError(0x2e2);
constexpr IOReturn kIOReturnNoPower = Detail::IOKitCommonError(0x2e3);
constexpr IOReturn kIOReturnNoMedia = Detail::IOKitCommonError(0x2e4);
constexpr IOReturn kIOReturnUnformattedMedia = Detail::IOKitCommonError(0x2e5);
constexpr IOReturn kIOReturnUnsupportedMode = Detail::IOKitCommonError(0x2e6);
constexpr IOReturn kIOReturnUnderrun = Detail::IOKitCommonError(0x2e7);
constexpr IOReturn kIOReturnOverrun = Detail::IOKitCommonError(0x2e8);
constexpr IOReturn kIOReturnDeviceError = Detail::IOKitCommonError(0x2e9);
constexpr IOReturn kIOReturnNoCompletion = Detail::IOKitCommonError(0x2ea);
constexpr IOReturn kIOReturnAborted = Detail::IOKitCommonError(0x2eb);
constexpr IOReturn kIOReturnNoBandwidth = Detail::IOKitCommonError(0x2ec);
constexpr IOReturn kIOReturnNotResponding = Detail::IOKitCommonError(0x2ed);
constexpr IOReturn kIOReturnIsoTooOld = Detail::IOKitCommonError(0x2ee);
constexpr IOReturn kIOReturnIsoTooNew = Detail::IOKitCommonError(0x2ef);
constexpr IOReturn kIOReturnNotFound = Detail::IOKitCommonError(0x2f0);
constexpr IOReturn kIOReturnInvalid = Detail::IOKitCommonError(0x1);
} // namespace Native
