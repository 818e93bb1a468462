#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"

#include <memory>
#include <string>

namespace Korvel::Rv
{
class GlobalHotkeyManager;
class HotkeySettings;
}

namespace Korvel::Rv::Hotkey
{
// Keeps the global hotkey manager in step with the hotkey settings. At construction it registers
// every stored fast-preset hotkey and applies the enabled switch; afterwards each change of a
// hotkey registers that hotkey again, and a change of the switch enables or disables the manager.
// It observes the settings from construction to destruction.
class HotkeySettingsUpdater : public IHotkeySettingsObserver
{
public:
    HotkeySettingsUpdater(std::shared_ptr<HotkeySettings> settings, std::shared_ptr<GlobalHotkeyManager> manager);
    ~HotkeySettingsUpdater() override;

    HotkeySettingsUpdater(const HotkeySettingsUpdater&) = delete;
    HotkeySettingsUpdater& operator=(const HotkeySettingsUpdater&) = delete;

    void OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string& keySequence) override;
    void OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence) override;
    void OnHotkeyEnableStateChanged(bool enabled) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
