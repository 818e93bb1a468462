#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/RefCount.h"

namespace Korvel::Core
{
// Observer of a progress controller: told when somebody asks the long operation to stop.
class IProgressObserver
{
public:
    virtual ~IProgressObserver() = default;
    virtual void StopRequested() = 0;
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
