#pragma once

#include "DurationLimiter/IDurationLimiterObserver.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/ICanQuit.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettingsObserver.h"
#include "Korvel/Rv/Scheduler/ISchedulerObserver.h"
#include "Korvel/Rv/UserSettings/ICaptureFinishActionSettingsObserver.h"

#include <chrono>
#include <memory>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Time
{
class IDurationTimer;
}

namespace Korvel::Rv
{
class CaptureFinishActionSettings;
class ICaptureInfo;
class ICaptureSchedulerSettings;
class IDurationLimiter;
class IScheduler;
}

namespace Korvel::Rv::UI
{
class ParentProvider;
}

namespace Korvel::Rv::Module::Capturing
{
// Connects the record scheduler to the recording module: keeps the scheduler in step with the
// stored schedule, starts a due record with the silent full-screen preset of its screen (the
// silent preset of the configured area for a negative screen index), stops the recording when the
// record's duration or the user's duration limit has run out and then puts the computer to sleep
// or turns it off as chosen, and asks before the program quits while a recording is scheduled.
//
// The power action waits for the capture controller to report the stop (AfterCaptureStopped), so
// the recording's file is complete before the computer goes down; after STOP_REPORT_TIMEOUT
// without a report it goes on anyway and logs a warning.
//
// Attaches itself to the recording module only. GUI thread only.
class SchedulingExtension : public Extension::IExtension,
                            public ICanQuit,
                            private IDurationLimiterObserver,
                            private ICaptureSchedulerSettingsObserver,
                            private ISchedulerObserver,
                            private ICaptureFinishActionSettingsObserver
{
public:
    static constexpr std::chrono::microseconds STOP_REPORT_TIMEOUT{std::chrono::seconds(60)};

    // Registers with the limiter, the finish-action settings, the scheduler settings, the
    // scheduler and the capture controller, then hands the stored schedule and switch to the
    // scheduler. `stopReportTimer` measures the wait for the stop report. A null collaborator
    // throws std::logic_error.
    SchedulingExtension(const std::shared_ptr<IDurationLimiter>& durationLimiter,
                        const std::shared_ptr<IScheduler>& scheduler,
                        const std::shared_ptr<ICaptureSchedulerSettings>& schedulerSettings,
                        const std::shared_ptr<CaptureFinishActionSettings>& finishActionSettings,
                        const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                        const std::shared_ptr<UI::ParentProvider>& parentProvider,
                        const std::shared_ptr<ICaptureInfo>& captureController,
                        const std::shared_ptr<Time::IDurationTimer>& stopReportTimer);
    ~SchedulingExtension() override;
    SchedulingExtension(const SchedulingExtension&) = delete;
    SchedulingExtension& operator=(const SchedulingExtension&) = delete;

    // True, keeping the module, for the recording module (Capturing::IModule) only.
    bool AttchToModule(const std::weak_ptr<Rv::Module::IModule>& module) override;
    // Always false.
    bool AttchToHandler(const std::weak_ptr<Rv::Module::IHandler>& handler) override;

    // True when no recording is scheduled; otherwise asks the user (Cancel is the default).
    bool CanQuit() const override;

private:
    void OnBeforeCaptureTimeLimitExceeded(CaptureDurationLimit kind) override;
    void OnCaptureTimeLimitExceeded(CaptureDurationLimit kind) override;
    void OnSchedulerEnabledChanged(bool enabled) override;
    void OnScheduleTimeChanged(const std::vector<RecordTime>& schedule) override;
    void OnCaptureStartByScheduler(const RecordTime& record) override;
    void OnCaptureFinishActionChanged(PowerAction action) override;
    void OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>& action) override;

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
