#pragma once

#include "UtilApp/ILocker.h"
#include "UtilApp/NamedLock.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::Util
{
// Named application locks that a second start of the program (or anybody else of this user)
// cannot take while this locker holds them.
class AppMutexLocker : public ILocker
{
public:
    using LockHandle = std::unique_ptr<NamedLock>;

    // One entry per distinct name, none held.
    explicit AppMutexLocker(std::vector<std::string> names);
    ~AppMutexLocker() override;

    // Takes every lock not yet held, in name order. When one of them is held elsewhere, the
    // locks taken by this call are released again, the holder is logged and the answer is false.
    bool TryLockAppMutex() override;
    void UnlockAppMutex() override;

    // A new handle of the named lock; null when it is held elsewhere.
    LockHandle TryLock(const std::string& name);
    // Frees the name's handle, if it holds one.
    void Unlock(const std::string& name);

    std::vector<std::string> GetNames() const;
    bool IsHeld(const std::string& name) const;

private:
    std::map<std::string, LockHandle> m_locks;
};
}
