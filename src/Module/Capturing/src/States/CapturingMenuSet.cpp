#include "States/CapturingMenuSet.h"

#include "States/CapturingServices.h"

#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"

#include <QMenu>

namespace Korvel::Rv::Module::Capturing
{
CapturingMenuSet::CapturingMenuSet(const CapturingServices& services)
    : m_menuBar(services.actionsController.get(), services.productSettings.get(), services.lookAndFeel.get(),
                services.customization.get())
    , m_dockMenu(services.actionsController.get())
    , m_trayMenu(services.actionsController.get(), services.customization.get())
    , m_mainMenuBar(services.mainMenuBar.get())
    , m_dock(services.dockMenu.get())
    , m_trayIcon(services.trayIcon.get())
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

void CapturingMenuSet::EnableDockMenu(bool enable)
{
    m_dock->Enable(enable);
}

void CapturingMenuSet::Reset()
{
    m_trayIcon->ResetTrayMenu();
    m_dock->ResetDockMenu();
}
}
