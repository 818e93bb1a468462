#pragma once

#include <memory>

namespace Korvel::Rv
{
class HotkeySettings;
}

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class ConfiguringPanelItem;
}

// Keeps the start/stop hotkey text of the configuring panel in step with the hotkey settings.
// GUI thread.
class HotkeySettingsObserver
{
public:
    // Throws std::logic_error for empty settings.
    explicit HotkeySettingsObserver(const std::shared_ptr<Korvel::Rv::HotkeySettings>& settings);
    ~HotkeySettingsObserver();
    HotkeySettingsObserver(const HotkeySettingsObserver&) = delete;
    HotkeySettingsObserver& operator=(const HotkeySettingsObserver&) = delete;

    // Shows the current hotkey on the panel at once and on every change; null is allowed.
    void SetConfiguringPanel(UI::ConfiguringPanelItem* panel);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
