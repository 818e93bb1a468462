/*
 * Puts the caller's menu on the dock icon, or an empty menu owned here when there is none to show.
 */
#include "UtilUI/CaptureDockMenu.h"

#include "Native/DockStandIn.h"

#include <QMenu>
#include <QPointer>

namespace Korvel::Rv::UI
{
struct CaptureDockMenu::Impl
{
    QMenu* emptyMenu = new QMenu();
    // Follows the caller's menu without owning it and turns null when that menu is deleted, so
    // Enable() then touches nothing.
    QPointer<QMenu> remembered;
};

CaptureDockMenu::CaptureDockMenu()
    : m_impl(new Impl)
{
}

CaptureDockMenu::~CaptureDockMenu()
{
    m_impl->emptyMenu->deleteLater();
}

void CaptureDockMenu::SetDockMenu(QMenu* menu)
{
    if (menu)
    {
        m_impl->remembered = menu;
        Native::DockStandIn::Instance().SetMenu(menu);
        return;
    }
    // The empty menu is not remembered, so Enable() has no effect until a real menu is set again.
    Native::DockStandIn::Instance().SetMenu(m_impl->emptyMenu);
    m_impl->remembered = nullptr;
}

void CaptureDockMenu::ResetDockMenu()
{
    SetDockMenu(nullptr);
}

void CaptureDockMenu::Enable(bool enable)
{
    if (m_impl->remembered)
        m_impl->remembered->setEnabled(enable);
}

QMenu* CaptureDockMenu::GetInstalledMenu() const
{
    return Native::DockStandIn::Instance().InstalledMenu();
}
}
