#pragma once

#include "Menus/CapturingMenus.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
}
namespace Korvel::Rv
{
class ProductSettings;
}
namespace Korvel::Rv::UI
{
class CaptureDockMenu;
class CaptureTrayIcon;
class MainMenuBar;
}
namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::Module::Capturing
{
struct CapturingServices;

// The capturing state's menu bar, Dock menu and tray menu, and their hand-over to the
// application's menu bar, Dock and tray icon. The menus hold the module's shared actions and
// follow language changes, so a set may be made before the state that uses it. GUI thread.
class CapturingMenuSet
{
public:
    explicit CapturingMenuSet(const CapturingServices& services);
    CapturingMenuSet(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actions,
                     const std::shared_ptr<ProductSettings>& productSettings,
                     const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                     const std::shared_ptr<App::ICustomizationManager>& customization,
                     std::shared_ptr<Rv::UI::MainMenuBar> mainMenuBar, std::shared_ptr<Rv::UI::CaptureDockMenu> dock,
                     std::shared_ptr<Rv::UI::CaptureTrayIcon> trayIcon);
    ~CapturingMenuSet();
    CapturingMenuSet(const CapturingMenuSet&) = delete;
    CapturingMenuSet& operator=(const CapturingMenuSet&) = delete;

    // Puts the state's menu into the menu bar, enabled or not; the Dock gets the state's menu
    // when enabled and none otherwise.
    void Install(bool enable);
    void ShowTrayMenu();
    void EnableDockMenu(bool enable);
    // The tray and the Dock let go of the state's menus.
    void Reset();

private:
    UI::CapturingMenuBar m_menuBar;
    UI::CapturingDockMenu m_dockMenu;
    UI::CapturingTrayMenu m_trayMenu;
    std::shared_ptr<Rv::UI::MainMenuBar> m_mainMenuBar;
    std::shared_ptr<Rv::UI::CaptureDockMenu> m_dock;
    std::shared_ptr<Rv::UI::CaptureTrayIcon> m_trayIcon;
};
}
