#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettingsObserver.h"

#include <chrono>

namespace Korvel::Rv
{
// Whether recordings stop by themselves after a duration, and that duration.
class ICaptureDurationLimitSettings : public virtual Core::EventPublisher<ICaptureDurationLimitSettingsObserver>
{
public:
    ~ICaptureDurationLimitSettings() override = default;

    virtual bool IsDurationLimitEnabled() const = 0;
    virtual void SetDurationLimitEnabled(bool enabled) = 0;
    virtual std::chrono::microseconds GetDurationLimit() const = 0;
    virtual void SetDurationLimit(const std::chrono::microseconds& limit) = 0;
};
}
