#include "Menus/ConfiguringMenus.h"

#include "Actions/CaptureModuleActions.h"
#include "Menus/MenuFilling.h"
#include "RvUiMenu/CommonActions.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Capturing::UI
{
ConfiguringMenuBar::ConfiguringMenuBar(const std::shared_ptr<ActionsController>& controller,
                                       const std::shared_ptr<ProductSettings>& productSettings,
                                       const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                                       const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : CommonMenuBar(controller, productSettings, lookAndFeel, customization)
{
    AddCaptureMenu();
}

ConfiguringMenuBar::~ConfiguringMenuBar() = default;

void ConfiguringMenuBar::AddCaptureMenu()
{
    QMenu* menu = CreateMenu([] { return QCoreApplication::translate("ConfiguringMenu", "Capture"); },
                             QStringLiteral("menuCapture"));
    AddActionsById(menu, *this, {Action::ACTION_START_RECORD});
    InsertMenu(menu);
}

ConfiguringDockMenu::ConfiguringDockMenu(const std::shared_ptr<ActionsController>& controller)
    : AbstractDockMenu(controller)
{
    AddActionsById(GetMenuData(), *this, {Action::ACTION_START_RECORD});
}

ConfiguringDockMenu::~ConfiguringDockMenu() = default;

ConfiguringTrayMenu::ConfiguringTrayMenu(const std::shared_ptr<ActionsController>& controller,
                                         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : AbstractTrayMenu(controller, customization)
{
    SetMenu(new QMenu());
    AddActions();
}

ConfiguringTrayMenu::~ConfiguringTrayMenu()
{
    if (QMenu* menu = GetMenuData())
        menu->deleteLater();
}

void ConfiguringTrayMenu::AddActions()
{
    namespace Common = Korvel::Rv::UI::Action;
    QMenu* menu = GetMenuData();
    AddActionsById(menu, *this, {Common::ACTION_SHOW_ACTIVE_WINDOW});
    menu->addSeparator();
    AddActionsById(menu, *this, {Action::ACTION_TRAY_START_RECORD, Action::ACTION_OPEN_LIBRARY_FILES});
    menu->addSeparator();
    AddEffectsMenu();
    menu->addSeparator();
    AddActionsById(menu, *this, {Common::ACTION_PREFERENCES});
    menu->addSeparator();
    AddHelpMenu();
    menu->addSeparator();
    AddShowStyleSheetEditor();
    AddActionsById(menu, *this, {Action::ACTION_BACK_TO_LAUNCHER, Common::ACTION_QUIT});
}

void ConfiguringTrayMenu::AddEffectsMenu()
{
    QMenu* effects = CreateMenu([] { return QCoreApplication::translate("ConfiguringMenu", "Effects"); },
                                QStringLiteral("menuEffects"));

    QMenu* cursor = CreateSubMenu([] { return QCoreApplication::translate("ConfiguringMenu", "Record Cursor"); },
                                  QStringLiteral("menuRecordCursor"));
    AddActionsById(cursor, *this,
                   {Action::ACTION_SHOW_CURSOR, Action::ACTION_HIGHLIGHT_CURSOR, Action::ACTION_HIGHLIGHT_CLICKS,
                    Action::ACTION_USE_MOUSE_CLICK_SOUND},
                   true);
    effects->addMenu(cursor);

    QMenu* keystrokes =
        CreateSubMenu([] { return QCoreApplication::translate("ConfiguringMenu", "Record Keystrokes"); },
                      QStringLiteral("menuRecordKeystrokes"));
    AddActionsById(keystrokes, *this, {Action::ACTION_RECORD_HOTKEYS, Action::ACTION_RECORD_KEYSTROKES}, true);
    effects->addMenu(keystrokes);

    AddActionsById(effects, *this, {Action::ACTION_EFFECTS_PREFERENCES});
    GetMenuData()->addMenu(effects);
}
}
