/*
 * Builds the three menus in the constructor and from then on only passes their menu data to the
 * shared menu bar, Dock and tray icon. Install settles the menu bar and the Dock together, while
 * the tray gets its menu separately through ShowTrayMenu. Reset withdraws the tray and Dock menus.
 */
#include "States/CapturingMenuSet.h"

#include "States/CapturingServices.h"

#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"

#include <QMenu>

namespace Korvel::Rv::Module::Capturing
{
CapturingMenuSet::CapturingMenuSet(const CapturingServices& services)
    : CapturingMenuSet(services.actionsController.get(), services.productSettings.get(), services.lookAndFeel.get(),
                       services.customization.get(), services.mainMenuBar.get(), services.dockMenu.get(),
                       services.trayIcon.get())
{
}

CapturingMenuSet::CapturingMenuSet(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actions,
                                   const std::shared_ptr<ProductSettings>& productSettings,
                                   const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                   const std::shared_ptr<App::ICustomizationManager>& customization,
                                   std::shared_ptr<Rv::UI::MainMenuBar> mainMenuBar,
                                   std::shared_ptr<Rv::UI::CaptureDockMenu> dock,
                                   std::shared_ptr<Rv::UI::CaptureTrayIcon> trayIcon)
    : m_menuBar(actions, productSettings, lookAndFeel, customization)
    , m_dockMenu(actions)
    , m_trayMenu(actions, customization)
    , m_mainMenuBar(std::move(mainMenuBar))
    , m_dock(std::move(dock))
    , m_trayIcon(std::move(trayIcon))
{
}

CapturingMenuSet::~CapturingMenuSet() = default;

void CapturingMenuSet::Install(bool enable)
{
    m_menuBar.setEnabled(enable);
    // The menus are windows of their own, which a disabled parent leaves enabled.
    for (QMenu* menu : m_menuBar.GetMenuData())
        menu->setEnabled(enable);
    m_mainMenuBar->SetMenu(m_menuBar.GetMenuData());
    if (enable)
        m_dock->SetDockMenu(m_dockMenu.GetMenuData());
    else
        m_dock->ResetDockMenu();
}

void CapturingMenuSet::ShowTrayMenu()
{
    m_trayIcon->SetTrayMenu(m_trayMenu.GetMenuData());
}

// Passes on only the Dock's own switch. Which menu the Dock holds is settled by Install and Reset,
// so the two can change independently.
void CapturingMenuSet::EnableDockMenu(bool enable)
{
    m_dock->Enable(enable);
}

// The menu bar is not touched here: it keeps the menus, enabled or disabled, that the last Install
// gave it. Only the surfaces with a reset call of their own are cleared.
void CapturingMenuSet::Reset()
{
    m_trayIcon->ResetTrayMenu();
    m_dock->ResetDockMenu();
}
}
