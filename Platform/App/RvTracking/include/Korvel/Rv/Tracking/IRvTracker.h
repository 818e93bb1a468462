#pragma once

#include "Korvel/Rv/Tracking/Event.h"

namespace Korvel::Rv::Tracking
{
// Receives the program's usage events.
class IRvTracker
{
public:
    virtual ~IRvTracker() = default;
    virtual void Track(const Event& event) = 0;
};

// A destination of usage events (an analytics service, the log).
class IRvTrackingEndpoint : public IRvTracker
{
public:
    ~IRvTrackingEndpoint() override = default;
};
}
