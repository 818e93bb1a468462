#pragma once

#include "Korvel/Rv/CaptureTypes.h"

#include <QMetaType>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace Korvel::Rv
{
// An audio device as the recording module's microphone menus carry it: the audio library's
// device description plus the kind of input.
struct AudioDeviceInfoEx
{
    // An input device without id or name.
    AudioDeviceInfoEx() = default;
    AudioDeviceInfoEx(DeviceTypeId type, std::string deviceName) : name(std::move(deviceName)), deviceType(type) {}
    // From the audio library's device description (any record with the fields deviceId, uid,
    // name and flags).
    template <class DeviceInfo, class = decltype(std::declval<const DeviceInfo&>().deviceId),
              class = decltype(std::declval<const DeviceInfo&>().flags)>
    AudioDeviceInfoEx(const DeviceInfo& info, DeviceTypeId type)
        : deviceId(static_cast<std::int64_t>(info.deviceId))
        , uid(info.uid)
        , name(info.name)
        , flags(static_cast<std::uint32_t>(info.flags))
        , deviceType(type)
    {
    }

    std::int64_t deviceId = 0;
    std::string uid;
    std::string name;
    std::uint32_t flags = 0;
    DeviceTypeId deviceType = InputDevice;
};
}

Q_DECLARE_METATYPE(Korvel::Rv::AudioDeviceInfoEx)
