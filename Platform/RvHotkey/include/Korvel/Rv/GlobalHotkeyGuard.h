#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv
{
class GlobalHotkeyManager;
class HotkeySettings;

// Holds the global hotkeys back while something needs their keys (a dialog that records a
// shortcut, a recording that is starting). Locks are counted: the first Lock releases every key
// grab, the last Unlock grabs again when the hotkeys are switched on in the settings.
// GUI thread only.
class GlobalHotkeyGuard
{
public:
    GlobalHotkeyGuard(std::shared_ptr<GlobalHotkeyManager> manager, std::shared_ptr<HotkeySettings> settings);
    virtual ~GlobalHotkeyGuard();

    GlobalHotkeyGuard(const GlobalHotkeyGuard&) = delete;
    GlobalHotkeyGuard& operator=(const GlobalHotkeyGuard&) = delete;

    virtual void Lock();
    // An Unlock without a Lock to balance is logged and ignored.
    virtual void Unlock();
    virtual bool IsLocked() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
