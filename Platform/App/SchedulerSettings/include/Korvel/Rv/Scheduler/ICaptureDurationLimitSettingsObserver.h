#pragma once

#include <chrono>

namespace Korvel::Rv
{
// Told by the recording duration limit after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureDurationLimitSettingsObserver
{
public:
    virtual ~ICaptureDurationLimitSettingsObserver() = default;

    virtual void OnDurationLimitEnabledChanged(bool enabled) = 0;
    virtual void OnDurationLimitChanged(const std::chrono::microseconds& limit) = 0;

protected:
    ICaptureDurationLimitSettingsObserver() = default;
    ICaptureDurationLimitSettingsObserver(const ICaptureDurationLimitSettingsObserver&) = default;
    ICaptureDurationLimitSettingsObserver& operator=(const ICaptureDurationLimitSettingsObserver&) = default;
};
}
