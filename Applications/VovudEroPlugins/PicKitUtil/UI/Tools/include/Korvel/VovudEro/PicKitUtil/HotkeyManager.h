#pragma once

#include <Korvel/VovudEro/PicKitUtil/KeySequence.h>

#include <Korvel/App/IHotkeyEditor.h>

#include <QHash>
#include <QList>
#include <QString>

namespace Korvel::VovudEro
{
// The process's table of hotkeys by action name, pushed to every registered hotkey editor when it
// changes. GUI thread only.
class HotkeyManager
{
public:
    virtual ~HotkeyManager();

    static HotkeyManager& get();

    // The editor gets the current table at once and every later one. Not owned.
    void addHandler(App::IHotkeyEditor* editor);
    // The editor hears no more tables (an editor must be removed before it is destroyed).
    void removeHandler(App::IHotkeyEditor* editor);
    const QList<App::IHotkeyEditor*>& handlers() const;

    // Replaces the table and hands it to every editor. Names of the earlier table that the new
    // one drops go out with an empty list, so that their hotkeys are taken away.
    void updateHotkeys(const QHash<QString, QList<KeySequence>>& hotkeys);

private:
    HotkeyManager() = default;

    QList<App::IHotkeyEditor*> m_handlers;
    QHash<QString, QList<KeySequence>> m_hotkeys;
    App::HotkeyTable m_converted;
};
}
