#pragma once

#include <string>

namespace Korvel::Rv
{
// Told by the capture streaming settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureStreamingSettingsObserver
{
public:
    virtual ~ICaptureStreamingSettingsObserver() = default;

    virtual void OnStreamingServerChanged(const std::string& server) = 0;
    virtual void OnStreamingKeyChanged(const std::string& key) = 0;
    virtual void OnSaveStreamOnDiskEnabledChanged(bool enabled) = 0;

protected:
    ICaptureStreamingSettingsObserver() = default;
    ICaptureStreamingSettingsObserver(const ICaptureStreamingSettingsObserver&) = default;
    ICaptureStreamingSettingsObserver& operator=(const ICaptureStreamingSettingsObserver&) = default;
};
}
