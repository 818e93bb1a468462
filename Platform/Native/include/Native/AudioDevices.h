#pragma once

// Audio input devices by uid, as the system-audio client needs them. A device's uid is its
// PulseAudio source name; its id is the source's index plus one, so that 0 stays "no device".

#include <cstdint>
#include <memory>
#include <string>

namespace Native
{
class IPulseBackend;

class IAudioDevices
{
public:
    virtual ~IAudioDevices() = default;

    // 0 when no such device exists.
    virtual std::uint32_t DeviceIdForUid(const std::string& uid) = 0;
    // Empty when no such device exists.
    virtual std::string DeviceName(std::uint32_t deviceId) = 0;
    // The sysfs folder of the device's hardware; empty when unknown.
    virtual std::string SysfsPathForUid(const std::string& uid) = 0;
};

class PulseAudioDevices : public IAudioDevices
{
public:
    // Null: the process-wide backend (PulseBackend()), asked at each call.
    explicit PulseAudioDevices(std::shared_ptr<IPulseBackend> backend = nullptr);

    std::uint32_t DeviceIdForUid(const std::string& uid) override;
    std::string DeviceName(std::uint32_t deviceId) override;
    std::string SysfsPathForUid(const std::string& uid) override;

    static std::uint32_t DeviceIdFromSourceIndex(std::uint32_t index) { return index + 1; }
    static std::uint32_t SourceIndexFromDeviceId(std::uint32_t deviceId) { return deviceId - 1; }

private:
    std::shared_ptr<IPulseBackend> Backend() const;

    std::shared_ptr<IPulseBackend> m_backend;
};
} // namespace Native
