#include "Korvel/VovudEro/PicKitUtil/HotkeyManager.h"

namespace Korvel::VovudEro
{
HotkeyManager::~HotkeyManager() = default;

HotkeyManager& HotkeyManager::get()
{
    static HotkeyManager instance;
    return instance;
}

void HotkeyManager::addHandler(App::IHotkeyEditor* editor)
{
    editor->ApplyHotkeys(m_converted);
    m_handlers << editor;
}

void HotkeyManager::removeHandler(App::IHotkeyEditor* editor)
{
    m_handlers.removeAll(editor);
}

const QList<App::IHotkeyEditor*>& HotkeyManager::handlers() const
{
    return m_handlers;
}

void HotkeyManager::updateHotkeys(const QHash<QString, QList<KeySequence>>& hotkeys)
{
    m_hotkeys = hotkeys;
    for (auto it = m_converted.begin(); it != m_converted.end(); ++it)
        if (!m_hotkeys.contains(it.key()))
            it.value().clear();
    for (auto it = m_hotkeys.cbegin(); it != m_hotkeys.cend(); ++it)
        m_converted[it.key()] = KeySequence::ToQKeySequenceList(it.value());
    // A copy: an editor may update or register again from inside its call.
    const QList<App::IHotkeyEditor*> editors = m_handlers;
    for (App::IHotkeyEditor* editor : editors)
        editor->ApplyHotkeys(m_converted);
}
}
