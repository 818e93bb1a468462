#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettings.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// The scheduler and duration-limit settings in one object.
class SchedulerSettings : public ICaptureSchedulerSettings, public ICaptureDurationLimitSettings
{
public:
    explicit SchedulerSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~SchedulerSettings() override;

    void RegisterEventHandler(ICaptureSchedulerSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureSchedulerSettingsObserver* observer) override;
    void RegisterEventHandler(ICaptureDurationLimitSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureDurationLimitSettingsObserver* observer) override;

    bool IsSchedulerEnabled() const override;
    void SetSchedulerEnabled(bool enabled) override;
    // A stored schedule that cannot be read gives an empty one.
    std::vector<RecordTime> GetSchedule() const override;
    void SetSchedule(const std::vector<RecordTime>& schedule) override;

    bool IsDurationLimitEnabled() const override;
    void SetDurationLimitEnabled(bool enabled) override;
    std::chrono::microseconds GetDurationLimit() const override;
    void SetDurationLimit(const std::chrono::microseconds& limit) override;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
