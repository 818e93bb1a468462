#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"

#include <map>
#include <memory>
#include <string>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// The global hotkeys. Key sequences are UTF-8 texts in QKeySequence::PortableText form
// ("Ctrl+Shift+F10"); an empty text means no hotkey.
class HotkeySettings : public Core::EventPublisher<IHotkeySettingsObserver>
{
public:
    explicit HotkeySettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~HotkeySettings() override;

    void RegisterEventHandler(IHotkeySettingsObserver* observer) override;
    void UnregisterEventHandler(IHotkeySettingsObserver* observer) override;

    virtual std::string GetGlobalHotkeyStartStopCapture() const;
    virtual void SetGlobalHotkeyStartStopCapture(const std::string& keySequence);
    virtual std::string GetGlobalHotkeyPauseResumeCapture() const;
    virtual void SetGlobalHotkeyPauseResumeCapture(const std::string& keySequence);
    virtual std::string GetGlobalHotkeyTakeScreenshot() const;
    virtual void SetGlobalHotkeyTakeScreenshot(const std::string& keySequence);
    virtual std::string GetGlobalHotkeyStartStopStreaming() const;
    virtual void SetGlobalHotkeyStartStopStreaming(const std::string& keySequence);
    virtual std::string GetGlobalHotkeyShowHideOvelays() const;
    virtual void SetGlobalHotkeyShowHideOvelays(const std::string& keySequence);
    virtual bool HotkeysEnabled() const;
    virtual void EnableHotkeys(bool enabled);

    // The hotkey of a fast preset; preset ids may hold any character.
    virtual std::string GetHotkeyForFastPreset(const std::string& presetId) const;
    virtual void SetHotkeyForFastPreset(const std::string& presetId, const std::string& keySequence);
    // Every stored fast-preset hotkey: preset id -> key sequence (possibly empty).
    virtual std::map<std::string, std::string> GetFastPresetHotkeys() const;

    static std::string GetDefaulGlobalStartStopCaptureHotkey();
    static std::string GetDefaulGlobalPauseResumeHotkey();
    static std::string GetDefaulGlobalTakeScreenshotHotkey();

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
