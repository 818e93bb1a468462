#pragma once

#include "RvUiMenu/AbstractDockMenu.h"
#include "RvUiMenu/AbstractTrayMenu.h"
#include "RvUiMenu/CommonMenuBar.h"
#include "UiCapturePreset/PresetTrayMenu.h"

#include <functional>
#include <memory>

namespace Korvel::Rv::CapturePreset
{
class PresetQAction;
}

namespace Korvel::Rv::Module::Launcher
{
// The launcher's part of the application menu bar: the common menus and "Capture".
class LauncherMenuBar : public UI::CommonMenuBar
{
public:
    LauncherMenuBar(const std::shared_ptr<UI::ActionsController::ActionsController>& controller,
                    const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                    const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                    const std::shared_ptr<ProductSettings>& productSettings);
    ~LauncherMenuBar() override;

private:
    void AddCaptureMenu();
};

// The launcher's Dock menu: start a recording, take a screenshot.
class LauncherDockMenu : public UI::AbstractDockMenu
{
public:
    explicit LauncherDockMenu(const std::shared_ptr<UI::ActionsController::ActionsController>& controller);
    ~LauncherDockMenu() override;
};

// The launcher's tray menu. It also keeps one action per menu preset of the storage; those are
// not shown in the menu, and a triggered one goes to the activation callback.
class LauncherTrayMenu : public UI::PresetTrayMenu, public UI::AbstractTrayMenu
{
public:
    using PresetActivateCallback = std::function<void(CapturePreset::PresetQAction*)>;

    LauncherTrayMenu(const std::shared_ptr<UI::ActionsController::ActionsController>& controller,
                     const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~LauncherTrayMenu() override;

    void LoadPresets(const CapturePreset::IStorage& storage, const std::shared_ptr<HotkeySettings>& hotkeySettings);
    void SetPresetActivateCallback(const PresetActivateCallback& callback);

protected:
    void MenuChanged() override;
    void OnPresetActivated(CapturePreset::PresetQAction* action) override;

private:
    void AddActions();

    PresetActivateCallback m_callback;
};
}
