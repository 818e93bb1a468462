/*
 * Starts recordings on schedule, ends them at their limit and then puts the computer to sleep or
 * turns it off if asked. Stored settings flow into the scheduler, whose start event activates a
 * preset and registers a duration limit; the limiter's event later stops the module. A power
 * action waits in pendingPowerAction until the controller reports the stop or the timer runs out.
 * The extension must be attached to a live module before a scheduled start can do anything.
 */
#include "Korvel/Rv/Module/Capturing/SchedulingExtension.h"

#include "Capture/ICaptureController.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/Module/Capturing/CapturePresetIds.h"
#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/Power.h"
#include "ParentProvider/ParentProvider.h"
#include "Preset/Preset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QObject>
#include <QScreen>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
// Separates the actions that must wait for a finished file from the rest, which need no wait.
bool IsPowerAction(PowerAction action)
{
    return action == PowerActionSleep || action == PowerActionTurnOff;
}

// Sleep is carried out as hibernation; an action other than the two handled here does nothing.
void RunPowerAction(PowerAction action)
{
    if (action == PowerActionSleep)
        Util::HibernateSystem();
    else if (action == PowerActionTurnOff)
        Util::TurnOffSystem();
}

// The id of the preset that records a scheduled record; empty when there is no screen to record.
std::string PresetIdFor(const RecordTime& record)
{
    // A negative display number picks the preset that is not tied to a screen, so it works without
    // looking at the screens.
    if (record.displayNumber < 0)
        return SILENT_CAPTURE_PRESET_ID;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    // A display that is no longer there falls back to the first screen: with two screens, number 1
    // stays 1 and number 3 becomes 0. The name and the index in the id must come from the same
    // screen.
    const int index = record.displayNumber < screens.size() ? record.displayNumber : 0;
    return FullscreenSilentCapturePresetId(screens[index]->name().toStdString(), index);
}

// True when the preset's recording has started (for the module's own presets, which can tell).
bool StartRecording(const CapturePreset::IPreset& preset)
{
    if (const auto* own = dynamic_cast<const Preset*>(&preset))
        return own->TryActivate();
    // Activate() gives no result here, so a foreign preset counts as started.
    preset.Activate();
    return true;
}

// Hears the capture controller's stop report, which may arrive on another thread with the
// controller's lock held, and hands it to the GUI thread.
class StopReportListener : public ICaptureControllerObserver
{
public:
    // The context object is not owned. It must outlive the listener and belong to the GUI thread,
    // since its thread is the one that runs the callback.
    StopReportListener(QObject* guiContext, std::function<void()> onStopped)
        : m_guiContext(guiContext), m_onStopped(std::move(onStopped))
    {
    }

    void AfterCaptureStopped(const std::shared_ptr<IProject>&) override
    {
        // Queued even when already on the GUI thread, so the callback never runs inside the
        // controller's notification, where the controller's lock may be held. Calls still waiting
        // are discarded when the context object is destroyed.
        QMetaObject::invokeMethod(m_guiContext, m_onStopped, Qt::QueuedConnection);
    }
    void BeforeCaptureStarted(const std::shared_ptr<IProject>&, const CaptureSettings&,
                              const std::vector<Provider>&) override
    {
    }
    void BeforeCapturePaused(CapturePauseReason) override {}
    void BeforeCaptureResumed() override {}
    void BeforeCaptureStopped(const std::shared_ptr<IProject>&, const std::vector<Provider>&,
                              CaptureStopReason) override
    {
    }
    void AfterCaptureStarted(const std::shared_ptr<IProject>&, const CaptureSettings&,
                             const std::vector<Provider>&) override
    {
    }
    void AfterCapturePaused(CapturePauseReason) override {}
    void AfterCaptureResumed() override {}
    void OnCaptureError(const std::exception_ptr&) override {}

private:
    QObject* m_guiContext;
    std::function<void()> m_onStopped;
};
}

struct SchedulingExtension::Impl
{
    Korvel::NotNull<std::shared_ptr<IDurationLimiter>> durationLimiter;
    Korvel::NotNull<std::shared_ptr<IScheduler>> scheduler;
    Korvel::NotNull<std::shared_ptr<ICaptureSchedulerSettings>> schedulerSettings;
    Korvel::NotNull<std::shared_ptr<CaptureFinishActionSettings>> finishActionSettings;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<ICaptureInfo>> captureController;
    Korvel::NotNull<std::shared_ptr<Time::IDurationTimer>> stopReportTimer;
    // Weak, so the extension does not keep the module alive; users go through LiveModule and give
    // up when it is gone.
    std::weak_ptr<Capturing::IModule> module;
    // Holds the preset beyond the local storage it was fetched from, until the next scheduled
    // start replaces it.
    std::shared_ptr<CapturePreset::IPreset> scheduledPreset;
    // Set only once the record's recording has started, and cleared when its time is up.
    boost::optional<RecordTime> runningRecord;
    // A one-shot choice that takes precedence over the stored action at the next stop by the
    // user's limit.
    boost::optional<PowerAction> temporaryFinishAction;
    // The power action that waits for the stop report.
    boost::optional<PowerAction> pendingPowerAction;
    // Declared ahead of the listener that points to it and therefore destroyed after it. It
    // belongs to the thread that creates the extension, which must be the GUI thread for stop
    // reports to arrive there.
    QObject guiContext;
    StopReportListener stopReportListener;

    Impl(const std::shared_ptr<IDurationLimiter>& limiter, const std::shared_ptr<IScheduler>& recordScheduler,
         const std::shared_ptr<ICaptureSchedulerSettings>& storedSchedule,
         const std::shared_ptr<CaptureFinishActionSettings>& finishAction,
         const std::shared_ptr<App::ILookAndFeelManager>& looks, const std::shared_ptr<UI::ParentProvider>& parents,
         const std::shared_ptr<ICaptureInfo>& controller, const std::shared_ptr<Time::IDurationTimer>& timer)
        : durationLimiter(limiter)
        , scheduler(recordScheduler)
        , schedulerSettings(storedSchedule)
        , finishActionSettings(finishAction)
        , lookAndFeel(looks)
        , parentProvider(parents)
        , captureController(controller)
        , stopReportTimer(timer)
        , stopReportListener(&guiContext, [this] { OnStopReported(); })
    {
    }

    // The returned pointer keeps the module alive for as long as the caller holds it; empty when
    // unattached or destroyed.
    std::shared_ptr<Capturing::IModule> LiveModule() const { return module.lock(); }

    // Works from the cheapest refusal to the actual start: a live module, an available preset, no
    // other recording, then the activation. A refused record is not tried again here.
    void StartScheduledRecord(const RecordTime& record)
    {
        const std::shared_ptr<Capturing::IModule> recording = LiveModule();
        if (!recording)
            return;
        CapturePreset::Storage storage;
        // The presets are registered anew for each record instead of being cached, and the id is
        // worked out in the same pass.
        recording->RegisterCapturePresets(storage);
        const std::string id = PresetIdFor(record);
        // An empty id means there is no screen, so the storage is not asked.
        scheduledPreset = id.empty() ? nullptr : storage.Get(id);
        if (!scheduledPreset || !scheduledPreset->IsAvailable())
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": no available preset \"" << id
                         << "\" for the scheduled recording \"" << record.title.toStdString() << "\"";
            return;
        }
        // The record, its limit and its finish action belong to its own recording only: while
        // another one runs, or when its start is refused, everything is left as it is.
        if (captureController->IsCapturing())
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the scheduled recording \"" << record.title.toStdString()
                         << "\" is refused: another recording is under way";
            return;
        }
        if (!StartRecording(*scheduledPreset))
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the scheduled recording \"" << record.title.toStdString()
                         << "\" is refused: its recording could not start";
            return;
        }
        // Must follow the successful start. Set earlier, a refused record would leave its limit
        // behind and could stop a recording that is not its own.
        runningRecord = record;
        // The limit comes back as ScheduledStop in OnCaptureTimeLimitExceeded. A record of 30
        // minutes that turns the computer off is thus stopped after 30 minutes with that action.
        durationLimiter->RegisterLimit(CaptureLimitInfo{ScheduledStop, record.duration});
    }

    // The scheduled record has run for its duration: stop with the record's own action.
    void OnCaptureStopByScheduler()
    {
        // A limit event without a running record is ignored.
        if (!runningRecord)
            return;
        const PowerAction action = runningRecord->finishAction;
        // The action is copied out first, and the record is cleared before the stop so that a
        // repeated event finds nothing.
        runningRecord.reset();
        StopCaptureWithFinishAction(action);
    }

    // The user's duration limit: the one-shot action when there is one (used up now), else the
    // stored one.
    void OnCaptureStopByUserLimit()
    {
        PowerAction action = finishActionSettings->GetCaptureFinishAction();
        if (temporaryFinishAction)
        {
            action = *temporaryFinishAction;
            // With turn off stored and a one-shot sleep, this stop ends in sleep and the next one
            // turns the computer off again.
            temporaryFinishAction.reset();
        }
        StopCaptureWithFinishAction(action);
    }

    // Common end of both limits. It stops the module and runs the action at once, or parks a power
    // action for OnStopReported or OnStopReportTimedOut to pick up.
    void StopCaptureWithFinishAction(PowerAction action)
    {
        const std::shared_ptr<Capturing::IModule> recording = LiveModule();
        if (!recording)
            return;
        // The computer goes down only once the recording's file is complete: after the
        // controller's stop report, or at once when nothing is being recorded.
        const bool waitForStop = IsPowerAction(action) && captureController->IsCapturing();
        if (waitForStop)
        {
            // The action and the timer are set before the stop is requested, so a report that
            // comes quickly finds them in place.
            pendingPowerAction = action;
            stopReportTimer->Start(STOP_REPORT_TIMEOUT, [this](Time::ITimer::FinishReason reason) {
                // Other finish reasons, such as the timer being stopped, must not count as a
                // timeout.
                if (reason == Time::ITimer::Elapsed)
                    OnStopReportTimedOut();
            });
        }
        recording->StopCapture();
        // Reached with nothing to wait for; for an action that is not a power action the call has
        // no effect.
        if (!waitForStop)
            RunPowerAction(action);
    }

    // Runs on the GUI thread for every reported stop, including those the user asked for; without
    // a pending action these change nothing.
    void OnStopReported()
    {
        if (!pendingPowerAction)
            return;
        const PowerAction action = *pendingPowerAction;
        // Whichever of the report and the timeout comes first takes the action and clears it, so
        // it cannot run twice.
        pendingPowerAction.reset();
        stopReportTimer->Stop();
        RunPowerAction(action);
    }

    // Stands in for a report that did not come: the action is carried out even though the file may
    // not be complete, so a silent controller cannot keep the computer running.
    void OnStopReportTimedOut()
    {
        if (!pendingPowerAction)
            return;
        const PowerAction action = *pendingPowerAction;
        pendingPowerAction.reset();
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the recording did not report its stop within "
                     << std::chrono::duration_cast<std::chrono::seconds>(STOP_REPORT_TIMEOUT).count()
                     << " s; the power action " << action << " goes on";
        RunPowerAction(action);
    }

    // True lets the application quit. No question is asked when the scheduler is off or has no
    // records.
    bool AskBeforeQuit() const
    {
        if (!scheduler->IsEnabled())
            return true;
        const std::vector<RecordTime> schedule = scheduler->GetSchedule();
        if (schedule.empty())
            return true;
        // The question names the record the scheduler lists first.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(Time::SystemClock().ToTimeT(schedule.front().start));
        const QLocale locale(QString::fromStdString(lookAndFeel->GetCurrentLocale()));
        const QString text =
            QCoreApplication::translate("Scheduler", "A recording is scheduled for %1 on %2", "%1 - time; %2 - date")
                .arg(locale.toString(start.time(), QCoreApplication::translate("Scheduler", "hh:mm")),
                     locale.toString(start.date(), QCoreApplication::translate("Scheduler", "dd/MM/yyyy")));
        Util::AlertBox alert(Util::AlertBox::Question, QString(), text, QMessageBox::Close | QMessageBox::Cancel,
                             parentProvider->GetParent());
        // Pressing Enter by reflex therefore keeps the application running.
        alert.setDefaultButton(QMessageBox::Cancel);
        // Any answer but Close keeps the application open.
        return alert.Exec() == QMessageBox::Close;
    }
};

SchedulingExtension::SchedulingExtension(const std::shared_ptr<IDurationLimiter>& durationLimiter,
                                         const std::shared_ptr<IScheduler>& scheduler,
                                         const std::shared_ptr<ICaptureSchedulerSettings>& schedulerSettings,
                                         const std::shared_ptr<CaptureFinishActionSettings>& finishActionSettings,
                                         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                         const std::shared_ptr<UI::ParentProvider>& parentProvider,
                                         const std::shared_ptr<ICaptureInfo>& captureController,
                                         const std::shared_ptr<Time::IDurationTimer>& stopReportTimer)
    : m_impl(new Impl(durationLimiter, scheduler, schedulerSettings, finishActionSettings, lookAndFeel, parentProvider,
                      captureController, stopReportTimer))
{
    // The handlers are registered as raw pointers, which the destructor has to take back. They go
    // in before the schedule does, so events caused by loading it are heard.
    m_impl->durationLimiter->RegisterEventHandler(this);
    m_impl->finishActionSettings->RegisterEventHandler(this);
    m_impl->schedulerSettings->RegisterEventHandler(this);
    m_impl->scheduler->RegisterEventHandler(this);
    m_impl->captureController->RegisterEventHandler(&m_impl->stopReportListener);
    // The schedule is loaded before the scheduler is switched on, so it does not begin work
    // without its records.
    m_impl->scheduler->SetSchedule(m_impl->schedulerSettings->GetSchedule());
    m_impl->scheduler->SetEnabled(m_impl->schedulerSettings->IsSchedulerEnabled());
}

SchedulingExtension::~SchedulingExtension()
{
    // The event sources may outlive the extension, so they must forget the handlers while Impl,
    // which holds the listener, still exists.
    m_impl->captureController->UnregisterEventHandler(&m_impl->stopReportListener);
    m_impl->scheduler->UnregisterEventHandler(this);
    m_impl->schedulerSettings->UnregisterEventHandler(this);
    m_impl->finishActionSettings->UnregisterEventHandler(this);
    m_impl->durationLimiter->UnregisterEventHandler(this);
    // A pending power action is dropped with the extension.
    m_impl->pendingPowerAction.reset();
    // The timer's callback captures Impl and must not fire after it is gone. With the pending
    // action already cleared, a callback during Stop would do nothing.
    m_impl->stopReportTimer->Stop();
}

bool SchedulingExtension::AttchToModule(const std::weak_ptr<Module::IModule>& module)
{
    // An expired pointer and a module of another kind both give null here and are refused.
    const auto recording = std::dynamic_pointer_cast<Capturing::IModule>(module.lock());
    if (!recording)
        return false;
    m_impl->module = recording;
    return true;
}

bool SchedulingExtension::AttchToHandler(const std::weak_ptr<Module::IHandler>&)
{
    // The extension works on a module only, so handlers are turned down.
    return false;
}

bool SchedulingExtension::CanQuit() const
{
    return m_impl->AskBeforeQuit();
}

void SchedulingExtension::OnBeforeCaptureTimeLimitExceeded(CaptureDurationLimit)
{
}

void SchedulingExtension::OnCaptureTimeLimitExceeded(CaptureDurationLimit kind)
{
    // Other kinds of limit are left alone.
    if (kind == ScheduledStop)
        m_impl->OnCaptureStopByScheduler();
    else if (kind == UserDurationLimit)
        m_impl->OnCaptureStopByUserLimit();
}

void SchedulingExtension::OnSchedulerEnabledChanged(bool enabled)
{
    // Without a live module no scheduled recording could start, so the change is not passed on.
    if (m_impl->LiveModule())
        m_impl->scheduler->SetEnabled(enabled);
}

void SchedulingExtension::OnScheduleTimeChanged(const std::vector<RecordTime>& schedule)
{
    if (!m_impl->LiveModule())
        return;
    m_impl->scheduler->SetSchedule(schedule);
    // The stored switch is applied again after the new schedule, so the scheduler's state follows
    // the settings.
    m_impl->scheduler->SetEnabled(m_impl->schedulerSettings->IsSchedulerEnabled());
}

void SchedulingExtension::OnCaptureStartByScheduler(const RecordTime& record)
{
    m_impl->StartScheduledRecord(record);
}

// Needs no action: the stored value is read afresh when the user's limit is reached.
void SchedulingExtension::OnCaptureFinishActionChanged(PowerAction)
{
}

void SchedulingExtension::OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>& action)
{
    // An empty value withdraws an earlier one-shot choice.
    m_impl->temporaryFinishAction = action;
}
}
