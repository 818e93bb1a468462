#pragma once

#include "Korvel/AudIO/AudioDeviceInfo.h"

namespace Korvel::AudIO
{
// Told about device changes on the GUI thread (the thread of the Qt application object).
class IAudioDeviceManagerObserver
{
public:
    virtual ~IAudioDeviceManagerObserver() = default;
    // The default output changed; `device` is the new system-sound device.
    virtual void OnDefaultDeviceChanged(const AudioDeviceInfo& device) = 0;
    virtual void OnAudioDeviceConnected(const AudioDeviceInfo& device) = 0;
    virtual void OnAudioDeviceDisconnected(const AudioDeviceInfo& device) = 0;
};
} // namespace Korvel::AudIO
