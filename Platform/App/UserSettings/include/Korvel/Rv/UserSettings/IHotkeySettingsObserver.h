#pragma once

#include <string>

namespace Korvel::Rv
{
// Told by the hotkey settings after a setter changed a value, on the setter's thread, with the
// new value. Key sequences are portable QKeySequence texts.
class IHotkeySettingsObserver
{
public:
    virtual ~IHotkeySettingsObserver() = default;

    virtual void OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence) = 0;
    virtual void OnGlobalHotkeyStartStopStreamingChanged(const std::string& keySequence) = 0;
    virtual void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& keySequence) = 0;
    virtual void OnGlobalHotkeyTakeScreenshotChanged(const std::string& keySequence) = 0;
    virtual void OnGlobalHotkeyShowHideOverlaysChanged(const std::string& keySequence) = 0;
    virtual void OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence) = 0;
    virtual void OnHotkeyEnableStateChanged(bool enabled) = 0;

protected:
    IHotkeySettingsObserver() = default;
    IHotkeySettingsObserver(const IHotkeySettingsObserver&) = default;
    IHotkeySettingsObserver& operator=(const IHotkeySettingsObserver&) = default;
};
}
