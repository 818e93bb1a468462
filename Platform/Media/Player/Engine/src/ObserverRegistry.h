#pragma once

#include <Korvel/Player/IPlayerObserverRegistry.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::Player::Details
{
// Observers and the delivery of notifications to them. Delivery is serialised; an observer
// removed while a notification is in flight gets no further call, and its removal waits for the
// call in progress.
class ObserverRegistry final : public IPlayerObserverRegistry
{
public:
    void RegisterObserver(IPlayerEventObserver* observer) override;
    void UnregisterObserver(IPlayerEventObserver* observer) override;

    void Notify(const std::function<void(IPlayerEventObserver&)>& call);
    // True on the thread that is delivering a notification.
    bool IsDeliveringHere() const;

private:
    bool IsRegistered(IPlayerEventObserver* observer) const;
    bool IsRegisteredLocked(IPlayerEventObserver* observer) const;

    mutable std::mutex m_listMutex;
    std::vector<IPlayerEventObserver*> m_observers;
    std::mutex m_deliveryMutex;
    std::atomic<std::thread::id> m_deliveringThread{};
};
}
