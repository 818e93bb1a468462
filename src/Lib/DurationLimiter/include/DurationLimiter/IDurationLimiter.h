#pragma once

#include "DurationLimiter/CaptureLimit.h"
#include "DurationLimiter/IDurationLimiterObserver.h"

#include "Korvel/Core/EventPublisher.h"

#include <memory>

namespace Korvel::Rv
{
class ICaptureInfo;

// Watches the length of the running recording against registered limits, one per kind.
class IDurationLimiter : public Korvel::Core::EventPublisher<IDurationLimiterObserver>
{
public:
    void RegisterEventHandler(IDurationLimiterObserver* observer) override = 0;
    void UnregisterEventHandler(IDurationLimiterObserver* observer) override = 0;
    ~IDurationLimiter() override;

    // Checks the recording once a second until a limit is reached or monitoring stops.
    virtual void StartMonitoring(const std::shared_ptr<const ICaptureInfo>& captureInfo) = 0;
    // Stops the checks and drops every limit.
    virtual void StopMonitoring() = 0;
    virtual void RegisterLimit(const CaptureLimitInfo& limit) = 0;
    virtual void UnregisterLimits(CaptureDurationLimit kind) = 0;
};
}
