/*
 * Keeps a list of observers and calls them one round at a time. One mutex guards the list, while a
 * second is held for a whole round, which is what UnregisterObserver waits on. The delivering
 * thread's id lets a callback unregister without waiting for itself.
 */
#include "ObserverRegistry.h"

#include <algorithm>

namespace Korvel::Player::Details
{
void ObserverRegistry::RegisterObserver(IPlayerEventObserver* observer)
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (observer && !IsRegisteredLocked(observer))
        m_observers.push_back(observer);
}

void ObserverRegistry::UnregisterObserver(IPlayerEventObserver* observer)
{
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
    }
    // From inside a notification the call in flight is the caller's own.
    if (!IsDeliveringHere())
        std::lock_guard<std::mutex> waitForDelivery(m_deliveryMutex);
}

void ObserverRegistry::Notify(const std::function<void(IPlayerEventObserver&)>& call)
{
    // Not recursive, so a callback must not start another Notify on this thread.
    std::lock_guard<std::mutex> delivery(m_deliveryMutex);
    m_deliveringThread = std::this_thread::get_id();
    std::vector<IPlayerEventObserver*> observers;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        // Copied so that callbacks run without the list mutex and may register or unregister; an
        // observer added meanwhile is first called in the next round.
        observers = m_observers;
    }
    for (IPlayerEventObserver* observer : observers)
        if (IsRegistered(observer))
            call(*observer);
    m_deliveringThread = std::thread::id();
}

bool ObserverRegistry::IsDeliveringHere() const
{
    return m_deliveringThread.load() == std::this_thread::get_id();
}

bool ObserverRegistry::IsRegistered(IPlayerEventObserver* observer) const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return IsRegisteredLocked(observer);
}

bool ObserverRegistry::IsRegisteredLocked(IPlayerEventObserver* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}
}
