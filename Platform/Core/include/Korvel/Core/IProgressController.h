#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/RefCount.h"

namespace Korvel::Core
{
// Observer of a progress controller: told when the controller's stop flag changes.
class IProgressObserver
{
public:
    virtual ~IProgressObserver() = default;
    // The stop flag took `stop`: true asks the operation to stop, false lets it go on (a new
    // operation starts with false). Observers that only care about a request to stop keep
    // StopRequested, which this calls for true.
    virtual void Stop(bool stop)
    {
        if (stop)
            StopRequested();
    }
    virtual void StopRequested() {}
};

// Progress of a long operation (effects, conversions, photo processing), usually reported from a
// worker thread. Implementations keep their observers in an EventHandlerList.
class IProgressController : public virtual IRefCountable, public virtual EventPublisher<IProgressObserver>
{
public:
    // Phases reported through Notify.
    enum NotifyEvent
    {
        NotifyStarted = 1,
        NotifyFinished = 2,
        NotifyStopped = 3,
        NotifyFailed = 4,
    };

    virtual void Notify(NotifyEvent event) = 0;
    virtual void SetMaximum(long long maximum) = 0;
    virtual void SetProgress(long long progress) = 0;
    virtual void IncProgress(long long step) = 0;
    // True when the operation should stop as soon as it can.
    virtual bool CheckForStop() const = 0;
};
}
