/*
 * Fills the launcher's menus for the menu bar, the Dock and the tray with actions looked up by id;
 * an id that yields no action is left out. The menu bar and the Dock menu are filled once, in
 * their constructors, while the tray menu is emptied and filled again when MenuChanged runs. The
 * tray menu also hands an activated preset on to a callback set from outside.
 */
#include "Korvel/Rv/Module/Launcher/LauncherMenus.h"

#include "Korvel/Rv/Module/Launcher/LauncherActions.h"
#include "RvUiMenu/CommonActions.h"
#include "UiCapturePreset/PresetQAction.h"

#include <QCoreApplication>
#include <QMenu>

namespace Korvel::Rv::Module::Launcher
{
LauncherMenuBar::LauncherMenuBar(const std::shared_ptr<UI::ActionsController::ActionsController>& controller,
                                 const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                                 const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                                 const std::shared_ptr<ProductSettings>& productSettings)
    : CommonMenuBar(controller, productSettings, lookAndFeel, customization)
{
    AddCaptureMenu();
}

LauncherMenuBar::~LauncherMenuBar() = default;

void LauncherMenuBar::AddCaptureMenu()
{
    QMenu* menu = CreateMenu([] { return QCoreApplication::translate("LauncherMenu", "Capture"); },
                             QStringLiteral("menuCapture"));
    const auto add = [&](const QString& id) {
        if (QAction* action = GetActionById(id))
            menu->addAction(action);
    };
    add(Action::ACTION_TAKE_SCREENSHOT);
    add(Action::ACTION_START_RECORD);
    add(Action::ACTION_OPEN_LIBRARY_FILES);
    menu->addSeparator();
    add(Action::ACTION_SCHEDULER_PREFERENCES);
    InsertMenu(menu);
}

LauncherDockMenu::LauncherDockMenu(const std::shared_ptr<UI::ActionsController::ActionsController>& controller)
    : AbstractDockMenu(controller)
{
    for (const QString& id : {Action::ACTION_START_RECORD, Action::ACTION_TAKE_SCREENSHOT})
    {
        if (QAction* action = GetActionById(id))
            GetMenuData()->addAction(action);
    }
}

LauncherDockMenu::~LauncherDockMenu() = default;

LauncherTrayMenu::LauncherTrayMenu(const std::shared_ptr<UI::ActionsController::ActionsController>& controller,
                                   const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : PresetTrayMenu(nullptr)
    , AbstractTrayMenu(controller, customization)
{
    // The menu has no parent that would delete it, so the destructor does. It must be set before
    // AddActions, which fills whatever GetMenuData returns.
    SetMenu(new QMenu());
    AddActions();
}

LauncherTrayMenu::~LauncherTrayMenu()
{
    // deleteLater waits for the event loop, so a menu that is still handling an event is not
    // destroyed under it.
    if (QMenu* menu = GetMenuData())
        menu->deleteLater();
}

void LauncherTrayMenu::LoadPresets(const CapturePreset::IStorage& storage,
                                   const std::shared_ptr<HotkeySettings>& hotkeySettings)
{
    PresetTrayMenu::LoadPresets(storage, hotkeySettings, true);
}

// One callback is held: a second call replaces the first, and an empty one makes OnPresetActivated
// do nothing.
void LauncherTrayMenu::SetPresetActivateCallback(const PresetActivateCallback& callback)
{
    m_callback = callback;
}

void LauncherTrayMenu::MenuChanged()
{
    // clear() deletes the actions that the menu itself owns, such as separators; actions owned
    // elsewhere are just taken out. Without it the separators would pile up at each refill.
    GetMenuData()->clear();
    AddActions();
}

void LauncherTrayMenu::OnPresetActivated(CapturePreset::PresetQAction* action)
{
    if (m_callback)
        m_callback(action);
}

// Expects an empty menu. If an id between two separators yields no action, QMenu by default draws
// the neighbouring separators as one.
void LauncherTrayMenu::AddActions()
{
    QMenu* menu = GetMenuData();
    const auto add = [&](const QString& id) {
        if (QAction* action = GetActionById(id))
            menu->addAction(action);
    };
    add(UI::Action::ACTION_SHOW_ACTIVE_WINDOW);
    menu->addSeparator();
    add(Action::ACTION_TAKE_SCREENSHOT);
    add(Action::ACTION_START_RECORD);
    add(Action::ACTION_OPEN_LIBRARY_FILES);
    menu->addSeparator();
    add(UI::Action::ACTION_PREFERENCES);
    menu->addSeparator();
    AddHelpMenu();
    menu->addSeparator();
    AddShowStyleSheetEditor();
    add(UI::Action::ACTION_QUIT);
}
}
