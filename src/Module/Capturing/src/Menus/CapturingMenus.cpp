#include "Menus/CapturingMenus.h"

#include "Actions/CaptureModuleActions.h"
#include "Menus/MenuFilling.h"
#include "RvUiMenu/CommonActions.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Capturing::UI
{
CapturingMenuBar::CapturingMenuBar(const std::shared_ptr<ActionsController>& controller,
                                   const std::shared_ptr<ProductSettings>& productSettings,
                                   const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                                   const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : CommonMenuBar(controller, productSettings, lookAndFeel, customization)
{
    AddCaptureMenu();
}

CapturingMenuBar::~CapturingMenuBar() = default;

void CapturingMenuBar::AddCaptureMenu()
{
    QMenu* menu = CreateMenu([] { return QCoreApplication::translate("CapturingMenu", "Capture"); },
                             QStringLiteral("menuCapture"));
    AddActionsById(menu, *this,
                   {Action::ACTION_STOP_RECORD, Action::ACTION_PAUSE_RECORD, Action::ACTION_RESUME_RECORD,
                    Action::ACTION_TAKE_SCREENSHOT});
    InsertMenu(menu);
}

CapturingDockMenu::CapturingDockMenu(const std::shared_ptr<ActionsController>& controller)
    : AbstractDockMenu(controller)
{
    AddActionsById(GetMenuData(), *this,
                   {Action::ACTION_STOP_RECORD, Action::ACTION_PAUSE_RECORD, Action::ACTION_RESUME_RECORD});
    for (const QString& id : {Action::ACTION_RESUME_RECORD, Action::ACTION_PAUSE_RECORD})
    {
        if (QAction* action = GetActionById(id))
            QObject::connect(action, &QAction::changed, this, [this, id] { FollowVisibility(id); });
    }
}

CapturingDockMenu::~CapturingDockMenu() = default;

void CapturingDockMenu::FollowVisibility(const QString& id)
{
    QAction* action = GetActionById(id);
    if (!action)
        return;
    if (action->isVisible())
        GetMenuData()->addAction(action);
    else
        GetMenuData()->removeAction(action);
}

CapturingTrayMenu::CapturingTrayMenu(const std::shared_ptr<ActionsController>& controller,
                                     const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : AbstractTrayMenu(controller, customization)
{
    SetMenu(new QMenu());
    AddActions();
}

CapturingTrayMenu::~CapturingTrayMenu()
{
    if (QMenu* menu = GetMenuData())
        menu->deleteLater();
}

void CapturingTrayMenu::AddActions()
{
    QMenu* menu = GetMenuData();
    AddActionsById(menu, *this, {Korvel::Rv::UI::Action::ACTION_SHOW_ACTIVE_WINDOW});
    menu->addSeparator();
    AddActionsById(menu, *this,
                   {Action::ACTION_TRAY_STOP_RECORD, Action::ACTION_TRAY_PAUSE_RECORD, Action::ACTION_TRAY_RESUME_RECORD,
                    Action::ACTION_TRAY_TAKE_SCREENSHOT});
    menu->addSeparator();
    AddShowStyleSheetEditor();
    AddActionsById(menu, *this, {Korvel::Rv::UI::Action::ACTION_QUIT});
}
}
