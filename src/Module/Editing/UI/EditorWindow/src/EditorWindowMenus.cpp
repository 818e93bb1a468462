#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"

#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"

#include <ActionsController/ActionsController.h>
#include <RvUiMenu/CommonActions.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace Korvel::Rv::Module::Editing::UI
{
EditorWindowMenuBar::EditorWindowMenuBar(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& controller,
                                         const std::shared_ptr<ProductSettings>& productSettings,
                                         const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                                         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : CommonMenuBar(controller, productSettings, lookAndFeel, customization)
{
    AddActionGroup(Action::GetGroupActionList());
    AddEditMenu();
    AddCaptureMenu();
}

EditorWindowMenuBar::~EditorWindowMenuBar() = default;

QMenu* EditorWindowMenuBar::GetEditMenu() const
{
    return m_editMenu;
}

QActionGroup* EditorWindowMenuBar::GetActionGroup(const QString& groupId) const
{
    return m_groups.value(groupId, nullptr);
}

void EditorWindowMenuBar::AddActionGroup(const QMap<QString, QVector<QString>>& groups)
{
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
    {
        auto* group = new QActionGroup(GetActionController().get());
        // The groups only show, hide and enable their actions together; none is exclusive.
        group->setExclusive(false);
        for (const QString& id : it.value())
        {
            if (QAction* action = GetActionById(id))
                group->addAction(action);
        }
        m_groups.insert(it.key(), group);
    }
}

void EditorWindowMenuBar::AddEditMenu()
{
    m_editMenu = CreateMenu([] { return QCoreApplication::translate("EditingMenubar", "Edit"); },
                            QStringLiteral("menuEdit"));
    m_editMenu->addAction(GetActionById(Action::ACTION_UNDO));
    m_editMenu->addAction(GetActionById(Action::ACTION_REDO));
    m_editMenu->addSeparator();
    m_editMenu->addAction(GetActionById(Action::ACTION_SAVE_CURRENT_FRAME));
    m_editMenu->addAction(GetActionById(Action::ACTION_SPLIT_INTERVAL));
    m_editMenu->addAction(GetActionById(Action::ACTION_REMOVE_INTERVAL));
    m_editMenu->addAction(GetActionById(Action::ACTION_DELETE_PROJECT));
    InsertMenu(m_editMenu);
}

void EditorWindowMenuBar::AddCaptureMenu()
{
    QMenu* menu = CreateMenu([] { return QCoreApplication::translate("EditingMenubar", "Capture"); },
                             QStringLiteral("menuCapture"));
    menu->addAction(GetActionById(Action::ACTION_SHOW_IN_FOLDER));
    menu->addAction(GetActionById(Action::ACTION_SAVE_PROJECT_AS));
    menu->addSeparator();
    menu->addAction(GetActionById(Action::ACTION_START_RECORD));
    InsertMenu(menu);
}

EditorWindowTrayMenu::EditorWindowTrayMenu(
    const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& controller,
    const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : PresetTrayMenu(nullptr)
    , AbstractTrayMenu(controller, customization)
{
    SetMenu(new QMenu());
    AddActions();
}

EditorWindowTrayMenu::~EditorWindowTrayMenu()
{
    if (QMenu* menu = GetMenuData())
        menu->deleteLater();
}

void EditorWindowTrayMenu::MenuChanged()
{
    // The help sub-menu belongs to this object, not to the menu: clearing would only detach it,
    // and every rebuild would leave one more behind.
    QMenu* menu = GetMenuData();
    QList<QMenu*> subMenus;
    for (QAction* action : menu->actions())
    {
        if (action->menu())
            subMenus << action->menu();
    }
    menu->clear();
    for (QMenu* subMenu : subMenus)
        delete subMenu;
    AddActions();
}

void EditorWindowTrayMenu::AddActions()
{
    QMenu* menu = GetMenuData();
    const auto add = [&](const QString& id) {
        if (QAction* action = GetActionById(id))
            menu->addAction(action);
    };
    add(Rv::UI::Action::ACTION_SHOW_ACTIVE_WINDOW);
    menu->addSeparator();
    add(Action::ACTION_START_RECORD);
    menu->addSeparator();
    add(Rv::UI::Action::ACTION_PREFERENCES);
    menu->addSeparator();
    AddHelpMenu();
    menu->addSeparator();
    AddShowStyleSheetEditor();
    add(Rv::UI::Action::ACTION_QUIT);
}

EditorWindowDockMenu::EditorWindowDockMenu(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& controller)
    : AbstractDockMenu(controller)
{
    for (const QString& id : {Action::ACTION_START_RECORD, Action::ACTION_SAVE_CURRENT_FRAME})
    {
        if (QAction* action = GetActionById(id))
            GetMenuData()->addAction(action);
    }
}

EditorWindowDockMenu::~EditorWindowDockMenu() = default;
}
