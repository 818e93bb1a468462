#include "UtilApp/AppMutexLocker.h"

#include <glog/logging.h>

namespace Korvel::Util
{
ILocker::~ILocker() = default;

AppMutexLocker::AppMutexLocker(std::vector<std::string> names)
{
    for (auto& name : names)
        m_locks.emplace(std::move(name), nullptr);
}

AppMutexLocker::~AppMutexLocker()
{
    UnlockAppMutex();
}

bool AppMutexLocker::TryLockAppMutex()
{
    std::vector<std::string> takenNow;
    for (auto& [name, handle] : m_locks)
    {
        if (handle)
            continue;
        handle = TryLock(name);
        if (!handle)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << name << " is locked by another instance";
            for (const auto& taken : takenNow)
                Unlock(taken);
            return false;
        }
        takenNow.push_back(name);
    }
    return true;
}

void AppMutexLocker::UnlockAppMutex()
{
    for (auto& entry : m_locks)
        Unlock(entry.first);
}

AppMutexLocker::LockHandle AppMutexLocker::TryLock(const std::string& name)
{
    return NamedLock::TryAcquire(name);
}

void AppMutexLocker::Unlock(const std::string& name)
{
    const auto found = m_locks.find(name);
    if (found != m_locks.end())
        found->second.reset();
}

std::vector<std::string> AppMutexLocker::GetNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_locks)
        names.push_back(entry.first);
    return names;
}

bool AppMutexLocker::IsHeld(const std::string& name) const
{
    const auto found = m_locks.find(name);
    return found != m_locks.end() && found->second != nullptr;
}
}
