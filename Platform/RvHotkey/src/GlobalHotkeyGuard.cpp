/*
 * Turns nested holds into one suspension of the hotkey manager: a counter decides which Lock
 * suspends it and which Unlock lifts the suspension again.
 */
#include "Korvel/Rv/GlobalHotkeyGuard.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
struct GlobalHotkeyGuard::Impl
{
    Impl(std::shared_ptr<GlobalHotkeyManager> manager, std::shared_ptr<HotkeySettings> settings)
        : manager(std::move(manager))
        , settings(std::move(settings))
    {
    }

    Korvel::NotNull<std::shared_ptr<GlobalHotkeyManager>> manager;
    Korvel::NotNull<std::shared_ptr<HotkeySettings>> settings;
    int locks = 0;
};

GlobalHotkeyGuard::GlobalHotkeyGuard(std::shared_ptr<GlobalHotkeyManager> manager,
                                     std::shared_ptr<HotkeySettings> settings)
    : m_impl(new Impl(std::move(manager), std::move(settings)))
{
}

GlobalHotkeyGuard::~GlobalHotkeyGuard() = default;

void GlobalHotkeyGuard::Lock()
{
    if (m_impl->locks++ == 0)
        m_impl->manager->SetSuspended(true);
}

void GlobalHotkeyGuard::Unlock()
{
    if (m_impl->locks == 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Inconsistent Lock/Unlock calls";
        return;
    }
    if (--m_impl->locks == 0)
    {
        // The switch is read afresh and applied while the manager is still suspended, so hotkeys
        // switched off during the hold are already disabled when the suspension ends. The inner
        // calls of a nested hold, such as the second of two Locks, only move the counter.
        m_impl->manager->SetEnabled(m_impl->settings->HotkeysEnabled());
        m_impl->manager->SetSuspended(false);
    }
}

bool GlobalHotkeyGuard::IsLocked() const
{
    return m_impl->locks > 0;
}
}
