#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace Korvel::Rv::Module::Capturing::UI
{
// Appends the actions of the ids, in order, to the menu; ids without an action are skipped.
// With `checkable` each added action is made checkable first.
template <class ActionSource>
void AddActionsById(QMenu* menu, const ActionSource& source, const QStringList& ids, bool checkable = false)
{
    for (const QString& id : ids)
    {
        if (QAction* action = source.GetActionById(id))
        {
            if (checkable)
                action->setCheckable(true);
            menu->addAction(action);
        }
    }
}
}
