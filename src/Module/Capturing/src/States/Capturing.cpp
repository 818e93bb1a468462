/*
 * Sets up the state of one recording, guards its phase changes and takes everything down again;
 * the public class forwards its calls to Impl. The constructor blocks the tray icon, registers
 * Impl with the controller, the monitor and the external stimulus, and connects three timers.
 * Shutdown undoes this once, and the destructor runs it too. What it ends first depends on the
 * phase it finds: a running engine is stopped, one that is set up but not started is abandoned,
 * and otherwise the preparations are undone.
 */
#include "States/CapturingImpl.h"

#include "Audio/SoundErrorHandler.h"
#include "Preset/Preset.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"
#include "UI/Countdown/CountdownWindow.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "Capture/ErrorInfo.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"

#include <QCoreApplication>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
const QStringList& Capturing::Impl::ActionsOffWhileRecording()
{
    static const QStringList ids = {"ActionCheckForUpdates",         "ActionPreferences",
                                    "ActionInstallAudioComponent",   "ActionUninstallAudioComponent",
                                    "MenuLanguage",                  "MenuKeystrokes",
                                    "MenuCursor",                    "ActionSelectCaptureArea",
                                    "ActionOpenLibraryFiles"};
    return ids;
}

// The texts are looked up under this fixed context, not under the class name; under a context
// without an entry Qt returns the source text untranslated.
QString Capturing::Impl::Tr(const char* text)
{
    return QCoreApplication::translate("CaptureControllerWrapper", text);
}

// Menus passed in are taken over; for null the state makes its own set. m_menus refers into
// m_ownMenus, so m_ownMenus must stay declared before it.
Capturing::Impl::Impl(Capturing* owner, const CapturingServices& services, bool startedByEditor,
                      std::unique_ptr<CapturingMenuSet> menus)
    : m_owner(owner)
    , m_services(services)
    , m_stills(services.screenshotTaker.get(), services.pathsSettings.get(), services.convertationSettings.get(),
               services.overlayManager.get())
    , m_ownMenus(menus ? std::move(menus) : std::make_unique<CapturingMenuSet>(services))
    , m_menus(*m_ownMenus)
    , m_monitor(services.durationTimer.get(), services.deviceMonitor.get(), MINIMUM_FREE_BYTES)
    , m_audioObserver(services.audioController.get(), std::make_shared<SoundErrorHandler>(services.linksManager.get()),
                      services.captureSettings->GetAudioSettings(), services.privacyMonitor.get(),
                      services.parentProvider.get())
    , m_startedByEditor(startedByEditor)
{
    // The tray icon is blocked from the start until the recording runs.
    BlockTrayIcon();
    m_limited = m_services.durationLimitSettings->IsDurationLimitEnabled();
    m_limit = m_services.durationLimitSettings->GetDurationLimit();
    m_engineTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % late.
    m_engineTimer.setTimerType(Qt::PreciseTimer);
    m_controlsTimer.setSingleShot(true);
    m_controlsTimer.setInterval(CONTROLS_RELEASE_DELAY_MS);
    // Unlike the other two timers this one is not single-shot: once started it fires every 500 ms
    // until it is stopped.
    m_infoTimer.setInterval(INFO_INTERVAL_MS);
    connect(&m_engineTimer, &QTimer::timeout, this, [this] { StartEngineWhenDue(); });
    connect(&m_controlsTimer, &QTimer::timeout, this, [this] { ReleaseControls(); });
    connect(&m_infoTimer, &QTimer::timeout, this, [this] { UpdateCapturingInfo(); });
    // The scheduler hears of the recording before the state's own handling of its reports.
    m_schedulerObserver =
        std::make_unique<SchedulerCaptureObserver>(m_services.captureController.get(), m_services.scheduler.get());
    // The cast picks one of the two observer bases, whose address may differ from that of Impl;
    // Shutdown unregisters with the same cast.
    m_services.captureController->RegisterEventHandler(static_cast<ICaptureControllerObserver*>(this));
    m_monitor.RegisterEventHandler(static_cast<ICaptureMonitorObserver*>(this));
    m_services.externalStimulus->RegisterActionHandler(this, [this](const ExternalStimulus::Action& action) {
        // The handler is read when the action arrives, because SetHandler can be called only after
        // construction; until then it is null and the action is dropped.
        if (action.name == "RECORD_SCHEDULE" && m_handler)
            m_handler->OnExternalStimulusRecordSchedule();
    });
    // The callback uses m_requests, which is made only after the panel. This works because the
    // panel calls it at its first show, not from its constructor; showing the panel before
    // m_requests is set would use a null pointer.
    m_panel = std::make_unique<CapturePanelOnArea>(m_services.selector.get(), m_services.overlayManager.get(),
                                                   m_services.parentProvider.get(), m_services.statistics.get(),
                                                   [this](UI::CaptureControlPanelItem* item) {
                                                       m_stills.RegisterEventHandler(item);
                                                       m_requests->LinkControlPanel(item);
                                                   });
    m_requests = std::make_unique<CapturingRequestWiring>(
        m_services,
        CapturingRequests{[this] { StopRequestedByUser(); }, [this] { TogglePauseResume(); },
                          [this] { TakeScreenshot(); }, [this] { CancelCapture(); }, [this] { RaiseFrame(); }});
    // System sound is grabbed for the recording when the user chose it.
    m_audioObserver.EnableSystemAudioIfNeeded();
}

Capturing::Impl::~Impl()
{
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try
    {
        Shutdown(Telling::LogOnly);
    }
    catch (...)
    {
        LOG(ERROR) << "the recording state could not end cleanly: "
                   << GetErrorInfoFromException(std::current_exception()).message;
    }
}

void Capturing::Impl::Shutdown(Telling telling)
{
    // Kept before the move, since the switch below chooses by the phase that is being left.
    const Phase ending = m_phase;
    if (ending == Phase::ShutDown)
        return;
    // Moved before any of the work, so that a nested Shutdown returns at once and a start waiting
    // in an alert finds IsCurrent false when its event loop ends.
    MoveTo(Phase::ShutDown);
    m_requests->Unlink();
    m_engineTimer.stop();
    m_controlsTimer.stop();
    m_infoTimer.stop();
    std::shared_ptr<IProject> unfinished;
    switch (ending)
    {
    case Phase::Running:
    case Phase::Failed:
        // A recording that is still running when the state goes (the module was left, the
        // program quits) is finished, so that its file is complete and playable. After an
        // engine error the user has been told already.
        LOG(WARNING) << "the recording state ends during a recording; the recording is stopped and kept";
        // StopEngine stands first in the condition so that it also runs in the Failed phase. The
        // project is only remembered here: an alert at this point would run an event loop with the
        // observers still registered.
        if (!StopEngine(CaptureStopReasonStop) && ending != Phase::Failed)
            unfinished = m_services.projectManager->GetCurrentProject();
        break;
    case Phase::Initialised:
    case Phase::Countdown:
        AbandonBeforeEngineStart();
        break;
    // No engine start is pending in these phases, but a preparer may still be held, for example by
    // a start that is in its checks; without one, Unprepare does nothing.
    case Phase::Idle:
    case Phase::Selecting:
    case Phase::Checking:
    case Phase::Stopping:
    case Phase::ShutDown:
        Unprepare();
        break;
    }
    ReleaseHotkeyLocks();
    ReleaseInterface();
    m_trayGuard.reset();
    if (m_countdown)
    {
        // Stopped now: a tick before the deferred deletion must not start the engine.
        m_countdown->disconnect(this);
        m_countdown->BreakCountdown();
        m_countdown->deleteLater();
    }
    m_requests->Release();
    // Let go only after the engine was stopped above, so that the scheduler can still hear of that
    // stop.
    m_schedulerObserver.reset();
    m_services.durationLimiter->StopMonitoring();
    // The monitor and the controller must not keep a pointer to this object, which may be deleted
    // soon after.
    m_monitor.UnregisterEventHandler(static_cast<ICaptureMonitorObserver*>(this));
    m_services.captureController->UnregisterEventHandler(static_cast<ICaptureControllerObserver*>(this));
    m_services.externalStimulus->UnblockActions();
    m_services.externalStimulus->UnblockSelectionActions();
    m_services.externalStimulus->OnModuleDeactivating();
    m_services.externalStimulus->UnregisterActionHandler(this);
    // Comes last because the alert's event loop may delete this object: no member may be used
    // after it.
    if (unfinished && telling == Telling::User)
        ReportUnfinishedFile(unfinished);
    else if (unfinished)
        LOG(ERROR) << "the recording could not be finished properly: " << unfinished->GetFilePath().utf8string();
}

// There is no default label, so that a compiler can warn about a phase without a name; the "?" is
// left for values outside the enum.
const char* Capturing::Impl::PhaseName(Phase phase)
{
    switch (phase)
    {
    case Phase::Idle:
        return "idle";
    case Phase::Selecting:
        return "selecting";
    case Phase::Checking:
        return "checking";
    case Phase::Initialised:
        return "initialised";
    case Phase::Countdown:
        return "countdown";
    case Phase::Running:
        return "running";
    case Phase::Failed:
        return "failed";
    case Phase::Stopping:
        return "stopping";
    case Phase::ShutDown:
        return "shut down";
    }
    return "?";
}

// Listed by target: each case names the phases it may be entered from. The usual way is Idle,
// Selecting if needed, Checking, Initialised, Countdown if needed, Running. Only Selecting and
// Checking lead back to Idle, and from Stopping only ShutDown is left. A new phase needs a case
// here, or each move to it is logged as an error.
bool Capturing::Impl::MayMove(Phase from, Phase to)
{
    switch (to)
    {
    case Phase::Idle:
        return from == Phase::Selecting || from == Phase::Checking;
    case Phase::Selecting:
        return from == Phase::Idle;
    case Phase::Checking:
        return from == Phase::Idle || from == Phase::Selecting;
    case Phase::Initialised:
        return from == Phase::Checking;
    case Phase::Countdown:
        return from == Phase::Initialised;
    case Phase::Running:
        return from == Phase::Initialised || from == Phase::Countdown;
    case Phase::Failed:
        return from == Phase::Running;
    case Phase::Stopping:
        return from == Phase::Initialised || from == Phase::Countdown || from == Phase::Running
               || from == Phase::Failed;
    case Phase::ShutDown:
        return from != Phase::ShutDown;
    }
    return false;
}

void Capturing::Impl::MoveTo(Phase next)
{
    if (!MayMove(m_phase, next))
        LOG(ERROR) << "the recording state moves from " << PhaseName(m_phase) << " to " << PhaseName(next)
                   << ", which it never should";
    VLOG(1) << "recording state: " << PhaseName(m_phase) << " -> " << PhaseName(next);
    m_phase = next;
}

void Capturing::Impl::EnableMenu(bool enable)
{
    m_menus.Install(enable);
    if (enable)
        m_trayGuard.reset();
    else
        BlockTrayIcon();
}

void Capturing::Impl::Unprepare()
{
    // Taking the pointer out first makes the undoing happen once: a second call, even one from
    // inside Deactivate, finds null.
    const std::unique_ptr<IPreparer> preparer = std::move(m_preparer);
    if (!preparer)
        return;
    // Caught here because Shutdown has more to release after this call, which an exception would
    // skip.
    try
    {
        if (!preparer->Deactivate())
            LOG(WARNING) << "the preparations of the recording could not all be undone";
    }
    catch (...)
    {
        LOG(ERROR) << "the preparations of the recording could not be undone: "
                   << GetErrorInfoFromException(std::current_exception()).message;
    }
}

// Exec runs a nested event loop in which the state may be shut down or deleted, so a caller must
// check IsCurrent before it touches a member again.
void Capturing::Impl::ShowAlert(const QString& text)
{
    Util::AlertBox alert(Util::AlertBox::Error, QString(), text, QMessageBox::Ok,
                         m_services.parentProvider->GetParent());
    alert.Exec();
}

void Capturing::Impl::ReleaseInterface()
{
    // Null when the panel was never shown. The item must be unregistered before the panel's
    // Release, which clears the pointer.
    if (UI::CaptureControlPanelItem* item = m_panel->Item())
        m_stills.UnregisterEventHandler(item);
    m_panel->Release();
    Service::AreaSelector::ISelector& selector = *m_services.selector;
    selector.SetFreeze(false, false);
    selector.SetStaysAboveOnTop(false);
    selector.SetVisible(false);
    selector.SetBlinkingEnabled(false);
    // The panel installed its strategy in the selector; an empty one takes its place now that the
    // panel is gone.
    selector.SetPositioningStrategy({});
    m_menus.Reset();
}

void Capturing::Impl::BlockTrayIcon()
{
    auto guard = std::make_unique<Rv::UI::CaptureTrayIconBlockerGuard>(m_services.trayIconBlocker.get());
    m_trayGuard = std::move(guard);
}

void Capturing::Impl::LockHotkeys()
{
    ++m_hotkeyLocks;
    m_services.hotkeyGuard->Lock();
}

void Capturing::Impl::UnlockHotkeys()
{
    // The guard is shared with other users, so only locks counted here are undone. After two
    // LockHotkeys calls, ReleaseHotkeyLocks unlocks twice, and a further call returns here without
    // touching the guard.
    if (m_hotkeyLocks == 0)
        return;
    --m_hotkeyLocks;
    m_services.hotkeyGuard->Unlock();
}

void Capturing::Impl::ReleaseHotkeyLocks()
{
    while (m_hotkeyLocks > 0)
        UnlockHotkeys();
}

Capturing::Capturing(const CapturingServices& services, bool startedByEditor)
    : Capturing(services, startedByEditor, nullptr)
{
}

Capturing::Capturing(const CapturingServices& services, bool startedByEditor, std::unique_ptr<CapturingMenuSet> menus)
    : m_impl(std::make_unique<Impl>(this, services, startedByEditor, std::move(menus)))
{
}

// Defaulted here, where Impl is a complete type, as the deleter of the unique_ptr needs. Deleting
// Impl also ends a recording that still runs.
Capturing::~Capturing() = default;

void Capturing::SetHandler(IHandler* handler)
{
    m_impl->SetHandler(handler);
}

bool Capturing::ActivatePreset(const Preset& preset)
{
    return m_impl->ActivatePreset(preset);
}

void Capturing::StopCapture()
{
    m_impl->StopCapture();
}

void Capturing::Shutdown()
{
    // Uses the default Telling::User, so a failed stop raises an alert here, while the destructor
    // only logs it.
    m_impl->Shutdown();
}

bool Capturing::IsRecording() const
{
    // Also true after an engine error, until the phase moves on from Failed.
    return m_impl->IsRecording();
}

bool Capturing::IsStarting() const
{
    // Stays true while the recording runs: only Idle, Stopping and ShutDown give false.
    return m_impl->IsStarting();
}
}
