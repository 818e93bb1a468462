#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

namespace Korvel::App
{
// Hotkey table: action name to its key sequences.
using HotkeyTable = QHash<QString, QList<QKeySequence>>;

// Whatever takes a table of hotkeys and puts it into effect (the shortcuts of a window's actions).
class IHotkeyEditor
{
public:
    virtual ~IHotkeyEditor() = default;
    // The current table. A name with an empty list has no hotkey; a name the table lacks keeps
    // the editor's own default.
    virtual void ApplyHotkeys(const HotkeyTable& hotkeys) = 0;
};
}
