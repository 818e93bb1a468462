#pragma once

#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"

namespace Korvel::Rv::CapturePreset
{
// The hotkey observer of the preset widgets: only fast-preset hotkeys matter to them.
class FastPresetHotkeyObserver : public IHotkeySettingsObserver
{
public:
    void OnGlobalHotkeyStartStopCaptureChanged(const std::string&) final {}
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string&) final {}
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string&) final {}
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string&) final {}
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string&) final {}
    void OnHotkeyEnableStateChanged(bool) final {}
};
}
