#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"

#include <memory>

namespace Korvel::App
{
class IPowerManager;
}

namespace Korvel::ExternalStimulus
{
class IGateway;
}

namespace Korvel::Time
{
class IDurationTimer;
class ISystemClock;
}

namespace Korvel::Rv
{
class ICaptureSchedulerSettings;
class IUiSettings;

// The scheduler of the program. It starts with the stored flag and schedule and then follows
// SetEnabled and SetSchedule. While it is enabled and has records it looks at the wall clock
// once a second:
// - one minute before a record's start it posts the outside request "RECORD_SCHEDULE" through
//   the gateway (once per record) and keeps the computer awake until the start;
// - a record that falls due while a recording is under way is still handed to the observers,
//   who decide; the log tells that another recording was running;
// - at the start (or up to one minute late) it takes the record out of its schedule and out of
//   the stored schedule, then tells its observers, once;
// - records more than one minute in the past are dropped from both without being started.
// Disabled, it does nothing. GUI thread only.
class Scheduler : public IScheduler
{
public:
    Scheduler(const std::shared_ptr<ICaptureSchedulerSettings>& settings,
              const std::shared_ptr<IUiSettings>& uiSettings,
              const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
              const std::shared_ptr<App::IPowerManager>& powerManager,
              const std::shared_ptr<Time::ISystemClock>& clock,
              const std::shared_ptr<Time::IDurationTimer>& timer);
    ~Scheduler() override;

    void RegisterEventHandler(ISchedulerObserver* observer) override;
    void UnregisterEventHandler(ISchedulerObserver* observer) override;

    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    std::vector<RecordTime> GetSchedule() const override;
    void SetSchedule(const std::vector<RecordTime>& schedule) override;
    void OnRecordingStarted() override;
    void OnRecordingEnded() override;
    bool IsRecordingUnderWay() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
