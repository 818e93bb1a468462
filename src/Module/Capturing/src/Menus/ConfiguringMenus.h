#pragma once

#include "RvUiMenu/AbstractDockMenu.h"
#include "RvUiMenu/AbstractTrayMenu.h"
#include "RvUiMenu/CommonMenuBar.h"

#include <memory>

namespace Korvel::Rv::Module::Capturing::UI
{
using Korvel::Rv::UI::ActionsController::ActionsController;

// The configuring state's "Capture" menu of the menu bar: start record.
class ConfiguringMenuBar : public Korvel::Rv::UI::CommonMenuBar
{
public:
    ConfiguringMenuBar(const std::shared_ptr<ActionsController>& controller,
                       const std::shared_ptr<ProductSettings>& productSettings,
                       const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                       const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~ConfiguringMenuBar() override;

private:
    void AddCaptureMenu();
};

class ConfiguringDockMenu : public Korvel::Rv::UI::AbstractDockMenu
{
public:
    explicit ConfiguringDockMenu(const std::shared_ptr<ActionsController>& controller);
    ~ConfiguringDockMenu() override;
};

// The configuring state's tray menu, with the Effects menu of the six checkable effect toggles.
class ConfiguringTrayMenu : public Korvel::Rv::UI::AbstractTrayMenu
{
public:
    ConfiguringTrayMenu(const std::shared_ptr<ActionsController>& controller,
                        const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~ConfiguringTrayMenu() override;

private:
    void AddActions();
    void AddEffectsMenu();
};
}
