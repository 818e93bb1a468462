#pragma once

#include "RvUiMenu/ActionsControllerRef.h"
#include "RvUiMenu/TitledMenus.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::UI
{
// Base of the modules' tray menus. The derived class creates the tray QMenu, hands it over
// with SetMenu() and fills it with the controller's actions; the base offers the shared help
// sub-menu and the style-sheet-editor entry.
class AbstractTrayMenu : public QWidget
{
    Q_OBJECT
public:
    AbstractTrayMenu(const ActionsControllerRef& controller,
                     const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~AbstractTrayMenu() override;

    QAction* GetActionById(const QString& id) const;
    QMenu* CreateMenu(const std::function<QString()>& title, const QString& objectName);
    QMenu* CreateSubMenu(const std::function<QString()>& title, const QString& objectName);
    // Appends the "Help" sub-menu (help, FAQ, support, feedback, the social pages, more
    // software) to the tray menu.
    void AddHelpMenu();
    // Appends the style-sheet editor entry to the tray menu in debug builds only.
    void AddShowStyleSheetEditor();
    // The tray menu, for CaptureTrayIcon::SetTrayMenu.
    QMenu* GetMenuData() const;

    std::shared_ptr<ActionsController::ActionsController> GetActionController() const;

protected:
    void SetMenu(QMenu* menu);
    void changeEvent(QEvent* event) override;

private:
    ActionsControllerRef m_controller;
    std::shared_ptr<Korvel::App::ICustomizationManager> m_customization;
    QMenu* m_menu = nullptr;
    TitledMenus m_titled;
};

// Fills `menu` with the shared help entries.
void FillHelpMenu(QMenu* menu, const IMenuActions& actions);
}
