#pragma once

#include <functional>

namespace Korvel::Time
{
// A one-shot timer that reports how it finished to a completion function.
class ITimer
{
public:
    enum FinishReason : int
    {
        Elapsed = 0,  // the time ran out
        Stopped = 1,  // Stop() ended it first
    };
    using Completion = std::function<void(FinishReason)>;

    virtual ~ITimer() = default;
    // On a pending timer: cancels it and calls its completion with Stopped before returning.
    // On an idle timer: nothing.
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};
}
