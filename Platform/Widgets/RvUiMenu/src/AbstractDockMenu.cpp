#include "RvUiMenu/AbstractDockMenu.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/NotNull.h"

#include <QMenu>

namespace Korvel::Rv::UI
{
AbstractDockMenu::AbstractDockMenu(const std::shared_ptr<ActionsController::ActionsController>& controller)
    : m_controller(Korvel::NotNull<std::shared_ptr<ActionsController::ActionsController>>(controller).get())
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
    return m_controller->GetActionById(id);
}

QMenu* AbstractDockMenu::GetMenuData() const
{
    return m_menu;
}

std::shared_ptr<ActionsController::ActionsController> AbstractDockMenu::GetActionController() const
{
    return m_controller;
}
}
