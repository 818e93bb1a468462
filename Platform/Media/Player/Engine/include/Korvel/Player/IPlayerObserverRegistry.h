#pragma once

namespace Korvel::Player
{
class IPlayerEventObserver;

// Owned by the player system. UnregisterObserver returns only after a notification in flight to
// that observer has ended (unless called from inside that notification); none follows it.
class IPlayerObserverRegistry
{
public:
    virtual ~IPlayerObserverRegistry() = default;
    virtual void RegisterObserver(IPlayerEventObserver* observer) = 0;
    virtual void UnregisterObserver(IPlayerEventObserver* observer) = 0;
};
}
