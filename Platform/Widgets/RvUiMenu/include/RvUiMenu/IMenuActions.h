#pragma once

#include <QString>

class QAction;
class QMenu;

namespace Korvel::Rv::UI
{
// What a menu asks of its module's registry of actions: the action of an id, and attaching a
// menu to an id so that enabling the id enables the menu too. The module's ActionsController
// implements it.
class IMenuActions
{
public:
    virtual ~IMenuActions() = default;

    // The action registered under `id`, or null.
    virtual QAction* GetActionById(const QString& id) const = 0;
    // Attaches `menu` to `id`; the id need not name an action.
    virtual void AddMenu(const QString& id, QMenu* menu) = 0;
};
}
