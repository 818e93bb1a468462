/*
 * Turns tracked keys into hold-style hotkeys: a press emits hotkeyActivated with true, and the
 * release emits it with false. The static functions share one instance, whose table maps each key
 * to an id and an active flag. Keys must be registered through TrackHotkey before their events
 * have any effect. OnDeactivateAllHotkeys ends the holds when a control is used or a filtered
 * window loses activation.
 */
#include "Korvel/VovudEro/PicKitUtil/SpecialHotkeyHelper.h"

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <Korvel/Exception.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <boost/throw_exception.hpp>

#include <QEvent>
#include <QKeyEvent>

#include <stdexcept>
#include <string>

namespace Korvel::VovudEro
{
using VovudEroInt::IObjectsConnectorID;

SpecialHotkeyHelper::SpecialHotkeyHelper()
{
    Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::HOTKEY_ACTIVATED, this,
                                            SIGNAL(hotkeyActivated(SpecialHotkeyHelper::HotkeyID, bool)), false);
    Util::ObjectsConnector::registerReceiver(IObjectsConnectorID::UI_CONTROL_USED, this,
                                             SLOT(OnDeactivateAllHotkeys()), false);
}

SpecialHotkeyHelper::~SpecialHotkeyHelper() = default;

SpecialHotkeyHelper* SpecialHotkeyHelper::Instance()
{
    static SpecialHotkeyHelper instance;
    return &instance;
}

void SpecialHotkeyHelper::TrackHotkey(HotkeyID id, Qt::Key key)
{
    auto& hotkeys = Instance()->m_hotkeys;
    const auto tracked = hotkeys.find(key);
    // A key can serve one id only; a second registration throws and leaves the first in place.
    if (tracked != hotkeys.end())
        boost::throw_exception(AddStack(std::logic_error("Hotkey key = " + std::to_string(int(key)) +
                                                         " is alredy tracked with id = " +
                                                         std::to_string(int(tracked->second.id)))),
                               BOOST_CURRENT_LOCATION);
    hotkeys.emplace(key, Entry{id, false});
}

void SpecialHotkeyHelper::HandlePressEvent(QKeyEvent* event)
{
    SpecialHotkeyHelper* helper = Instance();
    Entry* entry = helper->Find(event);
    // The active test drops repeated presses of a held key. Modifiers are checked here but not on
    // release, so a hold still ends if Shift went down in the meantime.
    if (!entry || event->modifiers() != Qt::NoModifier || entry->active)
        return;
    emit helper->hotkeyActivated(entry->id, true);
    entry->active = true;
}

void SpecialHotkeyHelper::HandleReleaseEvent(QKeyEvent* event)
{
    SpecialHotkeyHelper* helper = Instance();
    Entry* entry = helper->Find(event);
    if (!entry || !entry->active)
        return;
    emit helper->hotkeyActivated(entry->id, false);
    entry->active = false;
}

bool SpecialHotkeyHelper::eventFilter(QObject*, QEvent* event)
{
    // An inactive window may never receive the key's release, so holds end here.
    if (event->type() == QEvent::WindowDeactivate)
        OnDeactivateAllHotkeys();
    return false;
}

void SpecialHotkeyHelper::OnDeactivateAllHotkeys()
{
    for (auto& [key, entry] : m_hotkeys)
    {
        if (!entry.active)
            continue;
        // Cleared before the signal, so a slot that leads back here finds this entry inactive and
        // does not emit twice.
        entry.active = false;
        emit hotkeyActivated(entry.id, false);
    }
}

SpecialHotkeyHelper::Entry* SpecialHotkeyHelper::Find(QKeyEvent* event)
{
    // The key's position, so that a held key works in any keyboard layout.
    const auto found = m_hotkeys.find(QtKeyCode(event->key(), event->nativeScanCode()));
    return found == m_hotkeys.end() ? nullptr : &found->second;
}
}
