/*
 * Turns a PulseAudio source into a device info, marking it as either input or grabber.
 */
#include "DeviceInfoMapping.h"

namespace Korvel::AudIO::Details
{
AudioDeviceInfo ToDeviceInfo(const Native::PulseSourceInfo& source, const Native::PulseServerInfo& server)
{
    AudioDeviceInfo info;
    info.deviceId = static_cast<std::int64_t>(source.index) + 1;
    info.uid = source.name;
    info.name = source.description.empty() ? source.name : source.description;
    if (source.isMonitor)
    {
        info.flags |= AudioDeviceInfo::GRABBER;
        // Without the empty check, a monitor lacking a sink name would match a server lacking a
        // default sink and be flagged as default.
        if (!server.defaultSinkName.empty() && source.monitorOfSinkName == server.defaultSinkName)
            info.flags |= AudioDeviceInfo::DEFAULT_OUTPUT;
    }
    else
    {
        info.flags |= AudioDeviceInfo::INPUT;
        if (source.name == server.defaultSourceName)
            info.flags |= AudioDeviceInfo::DEFAULT_INPUT;
    }
    return info;
}
} // namespace Korvel::AudIO::Details
