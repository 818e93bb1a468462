#pragma once

#include "RvUiMenu/IMenuActions.h"

#include "Korvel/NotNull.h"

#include <cstddef>
#include <memory>

namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::UI
{
// The module's actions controller as a menu holds it: the controller itself, which the menu hands
// back to the module unchanged (GetActionController), and the same object as the actions the menu
// asks for. It is made from the controller's shared pointer where the module knows the
// controller's class, so the menus need not; it is never null (null throws std::logic_error).
class ActionsControllerRef
{
public:
    // Implicit: the menus take the module's controller as it is.
    template <class Controller>
    ActionsControllerRef(const std::shared_ptr<Controller>& controller)
        : m_controller(Korvel::NotNull<std::shared_ptr<ActionsController::ActionsController>>(controller))
        , m_actions(controller)
    {
    }

    // Throws std::logic_error.
    ActionsControllerRef(std::nullptr_t) : m_controller(std::shared_ptr<ActionsController::ActionsController>()) {}

    const std::shared_ptr<ActionsController::ActionsController>& GetController() const noexcept
    {
        return m_controller.get();
    }
    IMenuActions& GetActions() const noexcept { return *m_actions; }

private:
    Korvel::NotNull<std::shared_ptr<ActionsController::ActionsController>> m_controller;
    std::shared_ptr<IMenuActions> m_actions;
};
}
