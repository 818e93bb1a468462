#include "AudioProvider/ResultCodeString.h"

#include "Native/IOKitCompat.h"

#include <map>

namespace Korvel::Rv::Service
{
std::string GetResultCodeString(int code)
{
    // The time-out code has no row (a second kIOReturnPortExists row stands in its place), so it
    // prints as a number.
    static const std::map<int, std::string> names = {
        {Native::kIOReturnSuccess, "kIOReturnSuccess"},
        {Native::kIOReturnError, "kIOReturnError"},
        {Native::kIOReturnNoMemory, "kIOReturnNoMemory"},
        {Native::kIOReturnNoResources, "kIOReturnNoResources"},
        {Native::kIOReturnIPCError, "kIOReturnIPCError"},
        {Native::kIOReturnNoDevice, "kIOReturnNoDevice"},
        {Native::kIOReturnNotPrivileged, "kIOReturnNotPrivileged"},
        {Native::kIOReturnBadArgument, "kIOReturnBadArgument"},
        {Native::kIOReturnLockedRead, "kIOReturnLockedRead"},
        {Native::kIOReturnLockedWrite, "kIOReturnLockedWrite"},
        {Native::kIOReturnExclusiveAccess, "kIOReturnExclusiveAccess"},
        {Native::kIOReturnBadMessageID, "kIOReturnBadMessageID"},
        {Native::kIOReturnUnsupported, "kIOReturnUnsupported"},
        {Native::kIOReturnVMError, "kIOReturnVMError"},
        {Native::kIOReturnInternalError, "kIOReturnInternalError"},
        {Native::kIOReturnIOError, "kIOReturnIOError"},
        {Native::kIOReturnCannotLock, "kIOReturnCannotLock"},
        {Native::kIOReturnNotOpen, "kIOReturnNotOpen"},
        {Native::kIOReturnNotReadable, "kIOReturnNotReadable"},
        {Native::kIOReturnNotWritable, "kIOReturnNotWritable"},
        {Native::kIOReturnNotAligned, "kIOReturnNotAligned"},
        {Native::kIOReturnBadMedia, "kIOReturnBadMedia"},
        {Native::kIOReturnStillOpen, "kIOReturnStillOpen"},
        {Native::kIOReturnRLDError, "kIOReturnRLDError"},
        {Native::kIOReturnDMAError, "kIOReturnDMAError"},
        {Native::kIOReturnBusy, "kIOReturnBusy"},
        {Native::kIOReturnPortExists, "kIOReturnPortExists"},
        {Native::kIOReturnOffline, "kIOReturnOffline"},
        {Native::kIOReturnNotReady, "kIOReturnNotReady"},
        {Native::kIOReturnNotAttached, "kIOReturnNotAttached"},
        {Native::kIOReturnNoChannels, "kIOReturnNoChannels"},
        {Native::kIOReturnNoSpace, "kIOReturnNoSpace"},
        {Native::kIOReturnPortExists, "kIOReturnPortExists"},
        {Native::kIOReturnCannotWire, "kIOReturnCannotWire"},
        {Native::kIOReturnNoInterrupt, "kIOReturnNoInterrupt"},
        {Native::kIOReturnNoFrames, "kIOReturnNoFrames"},
        {Native::kIOReturnMessageTooLarge, "kIOReturnMessageTooLarge"},
        {Native::kIOReturnNotPermitted, "kIOReturnNotPermitted"},
        {Native::kIOReturnNoPower, "kIOReturnNoPower"},
        {Native::kIOReturnNoMedia, "kIOReturnNoMedia"},
        {Native::kIOReturnUnformattedMedia, "kIOReturnUnformattedMedia"},
        {Native::kIOReturnUnsupportedMode, "kIOReturnUnsupportedMode"},
        {Native::kIOReturnUnderrun, "kIOReturnUnderrun"},
        {Native::kIOReturnOverrun, "kIOReturnOverrun"},
        {Native::kIOReturnDeviceError, "kIOReturnDeviceError"},
        {Native::kIOReturnNoCompletion, "kIOReturnNoCompletion"},
        {Native::kIOReturnAborted, "kIOReturnAborted"},
        {Native::kIOReturnNoBandwidth, "kIOReturnNoBandwidth"},
        {Native::kIOReturnNotResponding, "kIOReturnNotResponding"},
        {Native::kIOReturnIsoTooOld, "kIOReturnIsoTooOld"},
        {Native::kIOReturnIsoTooNew, "kIOReturnIsoTooNew"},
        {Native::kIOReturnNotFound, "kIOReturnNotFound"},
        {Native::kIOReturnInvalid, "kIOReturnInvalid"},
    };
    const auto found = names.find(code);
    return found != names.end() ? found->second : std::to_string(code);
}
} // namespace Korvel::Rv::Service
