#pragma once

#include "DurationLimiter/IDurationLimiter.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Time
{
class IDurationTimer;
}

namespace Korvel::Rv
{
// The duration limiter. A scheduled stop (kind 1) replaces the user's limit (kind 2), and the
// user's limit is not taken while a scheduled stop is set. When a check finds the first limit
// in kind order reached, the observers hear OnBeforeCaptureTimeLimitExceeded and then
// OnCaptureTimeLimitExceeded, with no lock held: an observer may stop the recording, stop
// monitoring or change the limits from there. The reached limit stays registered.
class CaptureLimitMonitor : public IDurationLimiter
{
public:
    // A null timer throws std::logic_error. Registers itself in the instance registry when one exists.
    explicit CaptureLimitMonitor(const std::shared_ptr<Korvel::Time::IDurationTimer>& timer);
    ~CaptureLimitMonitor() override;
    CaptureLimitMonitor(const CaptureLimitMonitor&) = delete;
    CaptureLimitMonitor& operator=(const CaptureLimitMonitor&) = delete;

    void RegisterEventHandler(IDurationLimiterObserver* observer) override;
    void UnregisterEventHandler(IDurationLimiterObserver* observer) override;
    void StartMonitoring(const std::shared_ptr<const ICaptureInfo>& captureInfo) override;
    void StopMonitoring() override;
    void RegisterLimit(const CaptureLimitInfo& limit) override;
    void UnregisterLimits(CaptureDurationLimit kind) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
