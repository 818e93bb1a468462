#include "RvUiMenu/AbstractDockMenu.h"

#include <QMenu>

namespace Korvel::Rv::UI
{
AbstractDockMenu::AbstractDockMenu(const ActionsControllerRef& controller)
    : m_controller(controller)
    , m_menu(new QMenu())
{
    m_menu->setObjectName(QStringLiteral("dockMenu"));
}

AbstractDockMenu::~AbstractDockMenu()
{
    m_menu->deleteLater();
}

QAction* AbstractDockMenu::GetActionById(const QString& id) const
{
    return m_controller.GetActions().GetActionById(id);
}

QMenu* AbstractDockMenu::GetMenuData() const
{
    return m_menu;
}

std::shared_ptr<ActionsController::ActionsController> AbstractDockMenu::GetActionController() const
{
    return m_controller.GetController();
}
}
