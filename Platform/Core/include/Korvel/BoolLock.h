#pragma once

namespace Korvel
{
// A re-entrancy marker that meets the standard Lockable requirements without ever blocking,
// so std::lock_guard, std::unique_lock and std::lock work with it. `lock` sets the flag,
// `try_lock` sets it and returns true when it was clear (false when it was set), `unlock`
// clears it. Not a thread lock: use it from one thread.
class BoolLock
{
public:
    void lock() noexcept { m_locked = true; }

    bool try_lock() noexcept
    {
        if (m_locked)
            return false;
        m_locked = true;
        return true;
    }

    void unlock() noexcept { m_locked = false; }

    bool IsLocked() const noexcept { return m_locked; }

private:
    bool m_locked = false;
};
}
