#pragma once

#include "RvUiMenu/ActionsControllerRef.h"

#include <QString>

#include <memory>

class QAction;
class QMenu;

namespace Korvel::Rv::UI
{
// Base of the modules' Dock menus: owns the Dock QMenu the derived class fills. Not a QObject,
// so derived classes may add one.
class AbstractDockMenu
{
public:
    explicit AbstractDockMenu(const ActionsControllerRef& controller);
    virtual ~AbstractDockMenu();
    AbstractDockMenu(const AbstractDockMenu&) = delete;
    AbstractDockMenu& operator=(const AbstractDockMenu&) = delete;

    QAction* GetActionById(const QString& id) const;
    // The Dock menu, for CaptureDockMenu::SetDockMenu.
    QMenu* GetMenuData() const;
    std::shared_ptr<ActionsController::ActionsController> GetActionController() const;

private:
    ActionsControllerRef m_controller;
    QMenu* m_menu;
};
}
