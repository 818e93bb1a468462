#include "Native/AudioDevices.h"

#include "Native/PulseConnection.h"

#include <string>

namespace Native
{
PulseAudioDevices::PulseAudioDevices(std::shared_ptr<IPulseBackend> backend)
    : m_backend(std::move(backend))
{
}

std::shared_ptr<IPulseBackend> PulseAudioDevices::Backend() const
{
    return m_backend ? m_backend : PulseBackend();
}

std::uint32_t PulseAudioDevices::DeviceIdForUid(const std::string& uid)
{
    if (uid.empty())
        return 0;
    const std::optional<PulseSourceInfo> source = Backend()->SourceByName(uid);
    return source ? DeviceIdFromSourceIndex(source->index) : 0;
}

std::string PulseAudioDevices::DeviceName(std::uint32_t deviceId)
{
    if (deviceId == 0)
        return {};
    const std::optional<PulseSourceInfo> source = Backend()->SourceByIndex(SourceIndexFromDeviceId(deviceId));
    return source ? source->description : std::string();
}

std::string PulseAudioDevices::SysfsPathForUid(const std::string& uid)
{
    if (uid.empty())
        return {};
    const std::optional<PulseSourceInfo> source = Backend()->SourceByName(uid);
    if (!source)
        return {};
    if (!source->sysfsPath.empty())
    {
        // Pulse gives the path below /sys without the mount point.
        return source->sysfsPath.rfind("/sys", 0) == 0 ? source->sysfsPath : "/sys" + source->sysfsPath;
    }
    if (!source->alsaCard.empty())
        return "/sys/class/sound/card" + source->alsaCard + "/device";
    return {};
}
} // namespace Native
