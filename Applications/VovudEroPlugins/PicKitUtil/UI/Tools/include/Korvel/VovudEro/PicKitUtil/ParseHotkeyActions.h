#pragma once

#include <QAction>
#include <QList>
#include <QObject>

namespace Korvel::VovudEro
{
// Gives the actions the kit's hotkeys: an action parser and a hotkey action handler, both children
// of `parent`, register the actions by object name; the handler starts from the default table,
// takes the hotkey manager's current table at once and follows its updates until it is destroyed
// with `parent`.
void ParseHotkeyActions(QList<QAction*> actions, QObject* parent);
}
