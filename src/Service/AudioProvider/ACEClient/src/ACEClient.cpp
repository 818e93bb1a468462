#include "AudioProvider/ACEClient.h"

#include "Native/AceShim.h"
#include "Native/AudioDevices.h"

#include <Korvel/AudIO/AudioDeviceInfo.h>
#include <Korvel/AudIO/AudioDeviceManager.h>

#include <glog/logging.h>

namespace Korvel::Rv::Service
{
struct ACEClient::Impl
{
    AudIO::AudioDeviceInfo device;

    void LogDevice(const char* function, const char* what) const
    {
        LOG(INFO) << function << ": " << what << "\n    ID=" << device.deviceId << "\n    NAME=" << device.name
                  << "\n    UID=" << device.uid;
    }
};

ACEClient::ACEClient()
    : m_impl(new Impl)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": ACEGetInstalledVersion = " << Native::ACEGetInstalledVersion().value_or("");
    LOG(INFO) << __PRETTY_FUNCTION__ << ": ACEGetInstallableVersion = " << Native::ACEGetInstallableVersion().value_or("");
}

ACEClient::~ACEClient() = default;

bool ACEClient::IsInstallable() const
{
    return false;
}

bool ACEClient::IsInstalled() const
{
    return Native::ACEGetInstalledVersion().has_value();
}

bool ACEClient::CanInstall() const
{
    return Native::ACEGetInstallableVersion().has_value();
}

bool ACEClient::Install()
{
    std::optional<Native::AceError> error;
    const bool installed = Native::ACEInstall(0, &error);
    if (error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error->description;
        return false;
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Install success!";
    return installed;
}

bool ACEClient::CanUninstall() const
{
    return IsInstalled();
}

bool ACEClient::Uninstall()
{
    std::optional<Native::AceError> error;
    const bool removed = Native::ACEUninstall(0, &error);
    if (error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error->description;
        return false;
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": Uninstall success!";
    return removed;
}

bool ACEClient::CanGrab()
{
    return IsInstalled();
}

bool ACEClient::IsGrabbing() const
{
    return !m_impl->device.uid.empty();
}

bool ACEClient::Start()
{
    if (!m_impl->device.uid.empty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": ACE client is already active";
        return false;
    }
    std::optional<Native::AceError> error;
    const std::string uid = Native::ACECreateSystemDevice(0, &error);
    if (error)
    {
        LOG(ERROR) << error->description;
        return false;
    }
    Native::PulseAudioDevices devices;
    const std::uint32_t id = uid.empty() ? 0 : devices.DeviceIdForUid(uid);
    m_impl->device.deviceId = id;
    m_impl->device.uid = uid;
    m_impl->device.name = id == 0 ? std::string() : devices.DeviceName(id);
    m_impl->device.flags = 0;
    m_impl->LogDevice(__PRETTY_FUNCTION__, "Created SystemDevice");
    return true;
}

void ACEClient::Stop()
{
    if (m_impl->device.uid.empty())
        return;
    Native::ACEDeleteDevice(m_impl->device.uid);
    m_impl->LogDevice(__PRETTY_FUNCTION__, "Deleted SystemDevice");
    m_impl->device = AudIO::AudioDeviceInfo();
}

std::shared_ptr<AudIO::IAudioReader> ACEClient::CreateReader(AudIO::AudioQuality quality,
                                                             const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    if (m_impl->device.uid.empty())
        return nullptr;
    return AudIO::AudioDeviceManager::Instance().CreateReader(m_impl->device, quality, chronometer);
}
} // namespace Korvel::Rv::Service
