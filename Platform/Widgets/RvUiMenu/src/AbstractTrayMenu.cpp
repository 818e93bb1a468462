#include "RvUiMenu/AbstractTrayMenu.h"

#include "RvUiMenu/CommonActions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace Korvel::Rv::UI
{
void FillHelpMenu(QMenu* menu, const IMenuActions& actions)
{
    using namespace Action;
    const QString before[] = {ACTION_HELP, ACTION_FAQ, ACTION_CONTACT_SUPPORT, ACTION_FEEDBACK};
    const QString after[] = {ACTION_KORVEL_FACEBOOK, ACTION_KORVEL_INSTAGRAM,      ACTION_KORVEL_YOUTUBE,
                             ACTION_KORVEL_VK,       ACTION_KORVEL_ODNOKLASSNIKI, ACTION_GET_MORE_KORVEL_SOFTWARE};
    for (const QString& id : before)
    {
        if (QAction* action = actions.GetActionById(id))
            menu->addAction(action);
    }
    menu->addSeparator();
    for (const QString& id : after)
    {
        if (QAction* action = actions.GetActionById(id))
            menu->addAction(action);
    }
}

AbstractTrayMenu::AbstractTrayMenu(const ActionsControllerRef& controller,
                                   const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : QWidget(nullptr)
    , m_controller(controller)
    , m_customization(customization)
{
}

AbstractTrayMenu::~AbstractTrayMenu() = default;

QAction* AbstractTrayMenu::GetActionById(const QString& id) const
{
    return m_controller.GetActions().GetActionById(id);
}

QMenu* AbstractTrayMenu::CreateMenu(const std::function<QString()>& title, const QString& objectName)
{
    return m_titled.Create(title, objectName, this);
}

QMenu* AbstractTrayMenu::CreateSubMenu(const std::function<QString()>& title, const QString& objectName)
{
    return m_titled.Create(title, objectName, this);
}

void AbstractTrayMenu::AddHelpMenu()
{
    if (!m_menu)
        return;
    QMenu* help = CreateSubMenu([] { return QCoreApplication::translate("CommonMenu", "Help"); },
                                QStringLiteral("menuHelp"));
    FillHelpMenu(help, m_controller.GetActions());
    m_menu->addMenu(help);
}

void AbstractTrayMenu::AddShowStyleSheetEditor()
{
#ifndef NDEBUG
    if (!m_menu)
        return;
    if (QAction* action = GetActionById(Action::ACTION_SHOW_STYLESHEET_EDITOR))
        m_menu->addAction(action);
#endif
}

QMenu* AbstractTrayMenu::GetMenuData() const
{
    return m_menu;
}

std::shared_ptr<ActionsController::ActionsController> AbstractTrayMenu::GetActionController() const
{
    return m_controller.GetController();
}

void AbstractTrayMenu::SetMenu(QMenu* menu)
{
    m_menu = menu;
}

void AbstractTrayMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_titled.Retitle();
    QWidget::changeEvent(event);
}
}
