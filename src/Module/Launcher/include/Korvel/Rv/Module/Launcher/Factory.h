/*
 * Declares the source of the launcher's sidebar, menus and actions, with its state kept behind
 * Impl. The parts are meant to be used together: the sidebar and the menus are built on the
 * controller that GetActionController returns, so a change to one of its actions reaches them all.
 */
#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class IApplicationSettingsManager;
class ProductSettings;
}

namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}

namespace Korvel::Rv::UI
{
class Sidebar;
}

namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::Module::Launcher
{
class LauncherDockMenu;
class LauncherMenuBar;
class LauncherTrayMenu;

// Keeps what the launcher's windows and menus need, owns the launcher's one actions controller
// (common actions, then the launcher's) and makes a new sidebar or menu on every call.
class Factory
{
public:
    Factory(const std::shared_ptr<Korvel::App::ICustomizationManager>& customizationManager,
            const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeelManager,
            const std::shared_ptr<ProductSettings>& productSettings,
            const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
            const std::shared_ptr<IApplicationSettingsManager>& applicationSettingsManager);
    ~Factory();

    Korvel::NotNull<std::shared_ptr<UI::ActionsController::ActionsController>> GetActionController() const;
    // The caller becomes the sole owner and needs Sidebar.h, since destroying the unique_ptr takes
    // the complete type.
    std::unique_ptr<UI::Sidebar> CreateSidebar() const;
    // Despite the "Get" name, two calls give two menu bars, so a caller that needs the same one
    // again must keep it.
    Korvel::NotNull<std::shared_ptr<LauncherMenuBar>> GetMenuBar() const;
    Korvel::NotNull<std::shared_ptr<LauncherTrayMenu>> GetTrayMenu() const;
    Korvel::NotNull<std::shared_ptr<LauncherDockMenu>> GetDockMenu() const;
    std::shared_ptr<Korvel::App::ICustomizationManager> GetCustomizationManager() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
