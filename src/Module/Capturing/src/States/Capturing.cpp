#include "States/Capturing.h"

#include "States/CaptureInitialization.h"
#include "States/CapturePanelOnArea.h"
#include "States/CaptureTimeText.h"
#include "States/CapturingMenuSet.h"
#include "States/CapturingRequestWiring.h"
#include "States/DeviceLossQuestion.h"

#include "Actions/CaptureModuleActions.h"
#include "Audio/SoundErrorHandler.h"
#include "Observers/AudioDeviceObserver.h"
#include "Observers/SchedulerCaptureObserver.h"
#include "Log/CaptureSettingsLog.h"
#include "Preset/Preset.h"
#include "Screenshots/ScreenshotTakerWrapper.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"
#include "UI/Countdown/CountdownWindow.h"

#include "ActionsController/ActionsController.h"
#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/ISelector.h"
#include "Capture/CaptureMonitor.h"
#include "Capture/ErrorInfo.h"
#include "Capture/ICaptureController.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
namespace Action = UI::Action;

constexpr std::int64_t MINIMUM_FREE_BYTES = 100000000;
constexpr int ENGINE_START_DELAY_MS = 300;
constexpr int CONTROLS_RELEASE_DELAY_MS = 1300;
constexpr int RESUME_DELAY_MS = 300;
constexpr int INFO_INTERVAL_MS = 500;

const QStringList& ActionsOffWhileRecording()
{
    static const QStringList ids = {"ActionCheckForUpdates",         "ActionPreferences",
                                    "ActionInstallAudioComponent",   "ActionUninstallAudioComponent",
                                    "MenuLanguage",                  "MenuKeystrokes",
                                    "MenuCursor",                    "ActionSelectCaptureArea",
                                    "ActionOpenLibraryFiles"};
    return ids;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("CaptureControllerWrapper", text);
}

}

class Capturing::Impl : public QObject, public ICaptureControllerObserver, public ICaptureMonitorObserver
{
public:
    Impl(Capturing* owner, const CapturingServices& services, bool startedByEditor)
        : m_owner(owner)
        , m_services(services)
        , m_stills(services.screenshotTaker.get(), services.pathsSettings.get(), services.convertationSettings.get(),
                   services.overlayManager.get())
        , m_menus(services)
        , m_monitor(services.durationTimer.get(), services.deviceMonitor.get(), MINIMUM_FREE_BYTES)
        , m_audioObserver(services.audioController.get(),
                          std::make_shared<SoundErrorHandler>(services.linksManager.get()),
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
        m_infoTimer.setInterval(INFO_INTERVAL_MS);
        connect(&m_engineTimer, &QTimer::timeout, this, [this] { StartEngineWhenDue(); });
        connect(&m_controlsTimer, &QTimer::timeout, this, [this] { ReleaseControls(); });
        connect(&m_infoTimer, &QTimer::timeout, this, [this] { UpdateCapturingInfo(); });
        // The scheduler hears of the recording before the state's own handling of its reports.
        m_schedulerObserver = std::make_unique<SchedulerCaptureObserver>(m_services.captureController.get(),
                                                                         m_services.scheduler.get());
        m_services.captureController->RegisterEventHandler(static_cast<ICaptureControllerObserver*>(this));
        m_monitor.RegisterEventHandler(static_cast<ICaptureMonitorObserver*>(this));
        m_services.externalStimulus->RegisterActionHandler(this, [this](const ExternalStimulus::Action& action) {
            if (action.name == "RECORD_SCHEDULE" && m_handler)
                m_handler->OnExternalStimulusRecordSchedule();
        });
        m_panel = std::make_unique<CapturePanelOnArea>(
            m_services.selector.get(), m_services.overlayManager.get(), m_services.parentProvider.get(),
            m_services.statistics.get(), [this](UI::CaptureControlPanelItem* item) {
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

    // Nothing leaves the destructor: a failure of the tear-down is only logged, and no alert runs
    // here.
    ~Impl() override
    {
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

    enum class Telling
    {
        User,
        LogOnly
    };

    // The recording's life, one phase at a time; MoveTo is the only road from one to the next.
    enum class Phase
    {
        // No preset yet, or the last one gave up before the engine was set up: another may come.
        Idle,
        // The user selects the area (after the screen prompt, when that comes first).
        Selecting,
        // The checks, the preparations and the engine's initialisation, with their alerts.
        Checking,
        // The engine is set up; without a countdown its start is due.
        Initialised,
        // The countdown runs; when it is over, the engine's start is due.
        Countdown,
        // The engine records.
        Running,
        // The engine reported an error while it recorded: the user is told, then it stops.
        Failed,
        // The recording is ending or has ended (stopped, cancelled, its start failed).
        Stopping,
        // The state has let everything go and does nothing more.
        ShutDown
    };

    // Ends the state's part in the recording at once: a running recording is stopped and kept,
    // a prepared one is dropped, the timers stop and the hotkeys are let go. The object itself
    // may be deleted later (it may be inside one of its own emissions). A recording whose stop
    // failed is told to the user once all of that is done.
    void Shutdown(Telling telling = Telling::User)
    {
        const Phase ending = m_phase;
        if (ending == Phase::ShutDown)
            return;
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
            if (!StopEngine(CaptureStopReasonStop) && ending != Phase::Failed)
                unfinished = m_services.projectManager->GetCurrentProject();
            break;
        case Phase::Initialised:
        case Phase::Countdown:
            AbandonBeforeEngineStart();
            break;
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
        m_schedulerObserver.reset();
        m_services.durationLimiter->StopMonitoring();
        m_monitor.UnregisterEventHandler(static_cast<ICaptureMonitorObserver*>(this));
        m_services.captureController->UnregisterEventHandler(static_cast<ICaptureControllerObserver*>(this));
        m_services.externalStimulus->UnblockActions();
        m_services.externalStimulus->UnblockSelectionActions();
        m_services.externalStimulus->OnModuleDeactivating();
        m_services.externalStimulus->UnregisterActionHandler(this);
        if (unfinished && telling == Telling::User)
            ReportUnfinishedFile(unfinished);
        else if (unfinished)
            LOG(ERROR) << "the recording could not be finished properly: " << unfinished->GetFilePath().utf8string();
    }

    void SetHandler(IHandler* handler) { m_handler = handler; }
    bool IsRecording() const { return EngineRuns(); }
    bool IsStarting() const
    {
        return m_phase != Phase::Idle && m_phase != Phase::Stopping && m_phase != Phase::ShutDown;
    }

    bool ActivatePreset(const Preset& preset)
    {
        // One start at a time: the state leaves idle for the whole attempt, whose checks and
        // alerts run nested event loops where a scheduler tick or a hotkey may bring another
        // preset.
        if (m_phase != Phase::Idle)
        {
            LOG(ERROR) << "bool Korvel::Rv::Module::Capturing::Capturing::ActivatePreset(const "
                          "Korvel::Rv::Module::Capturing::Preset &): SEMAPHORE ALREADY LOCKED; the preset "
                       << preset.GetId() << " is refused";
            return false;
        }
        EnableMenu(false);
        const bool silent = preset.IsSilent();
        const Preset::Area area = preset.GetArea();
        CaptureSettings settings = preset.GetCaptureSettings();
        if (area.flags & Preset::FixedRect)
        {
            MoveTo(Phase::Checking);
            m_services.selector->RequestArea(area.rect, [](const QRect& requested, const QRect&) { return requested; });
            settings.area.rect = area.rect;
            return StartCaptureOrReportFailure(settings, silent);
        }
        if (area.flags & Preset::UserSelection)
        {
            MoveTo(Phase::Selecting);
            m_services.externalStimulus->BlockActions();
            m_services.externalStimulus->BlockSelectionActions();
            QPointer<Impl> self(this);
            auto selected = [self, settings, silent](bool accepted, const Service::AreaSelector::Area& chosen) {
                if (self && self->m_phase == Phase::Selecting)
                    self->OnAreaSelected(accepted, chosen, settings, silent);
            };
            if (area.flags & Preset::ScreenPromptFirst)
                m_services.screenPrompt->Show(Service::ScreenPrompt::IScreenPromptManager::BeforeSelection,
                                              [self, selected] {
                                                  if (self && self->m_phase == Phase::Selecting)
                                                      self->StartSelectingArea(selected);
                                              });
            else
                StartSelectingArea(selected);
            return true;
        }
        return false;
    }

    // Stills of the recorded area while the recording runs.
    void TakeScreenshot()
    {
        if (!EngineRuns())
            return;
        m_stills.TakeScreenshotSilently(m_services.selector->GetSelectedArea().rect);
    }

    // Stop, pause, resume and cancel.
    void StopCapture()
    {
        if (!EngineRuns())
            return;
        const bool failed = m_phase == Phase::Failed;
        MoveTo(Phase::Stopping);
        m_requests->Unlink();
        // The file is finished first; nothing reaches the menus before the event loop runs again.
        const bool written = StopEngine(CaptureStopReasonStop);
        for (const QString& id : {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD, QString("ActionHideItself")})
            m_services.actionsController->EnableActions({id}, false);
        const auto project = m_services.projectManager->GetCurrentProject();
        // After an engine error the user has been told already; the stop failing to finish the
        // file is that same error's end.
        if (!written && !failed)
        {
            QPointer<Impl> self(this);
            ReportUnfinishedFile(project);
            if (!IsCurrent(self))
                return;
        }
        if (!written || failed)
        {
            // A recording broken by an error, or one that left no file, is no success and has
            // nothing to edit.
            emit m_owner->CaptureStoppedWithoutResult();
            return;
        }
        m_services.counterSettings->IncrementSuccessVideoCaptureCount();
        emit m_owner->CaptureStoppedSuccessfully(project);
    }

    // The engine failed to finish the file: the user learns which file is kept, or that nothing
    // was recorded when the engine left no file (it removes a file that got no media).
    void ReportUnfinishedFile(const std::shared_ptr<IProject>& project)
    {
        const QString path = project ? QString::fromStdString(project->GetFilePath().utf8string()) : QString();
        LockHotkeys();
        QPointer<Impl> self(this);
        if (path.isEmpty() || !QFileInfo::exists(path))
            ShowAlert(Tr("Nothing was recorded, so no file was kept."));
        else
            // The cause first (the disk is full, the file could not be written), then what is kept.
            ShowAlert((m_stopFailure.isEmpty() ? QString() : m_stopFailure + QStringLiteral("<br /><br />")) +
                      Tr("The recording could not be finished properly. The file is kept, but it may be incomplete:") +
                      QStringLiteral("<br /><br />") + path.toHtmlEscaped());
        if (self)
            UnlockHotkeys();
    }

    void PauseCapture(CapturePauseReason reason)
    {
        ++m_pauseChanges;
        SetPauseMode(true);
        if (UI::CaptureControlPanelItem* item = m_panel->Item())
            item->SetModePaused();
        m_services.selector->SetBlinkingEnabled(false);
        m_services.captureController->PauseCapture(reason);
        LOG(INFO) << "recording paused (reason " << reason << ")";
    }

    void ResumeCapture()
    {
        ++m_pauseChanges;
        SetPauseMode(false);
        if (UI::CaptureControlPanelItem* item = m_panel->Item())
            item->SetModeResumed();
        m_services.selector->SetBlinkingEnabled(!m_services.uiSettings->IsCaptureFrameBlinkingDisabled());
        m_services.captureController->ResumeCapture();
        LOG(INFO) << "recording resumed";
    }

    void TogglePauseResume()
    {
        if (!EngineRuns())
            return;
        if (m_services.captureController->IsPaused())
            ResumeCapture();
        else
            PauseCapture(CapturePauseReasonUser);
    }

    // Asks before the recording is thrown away; a declined cancel always ends in recording, also
    // when the user had paused the recording before.
    void CancelCapture()
    {
        if (!EngineRuns())
            return;
        QPointer<Impl> self(this);
        LockHotkeys();
        Core::ScopedFunctionCall unlock([self] {
            if (self)
                self->UnlockHotkeys();
        });
        PauseCapture(CapturePauseReasonModule);
        App::ConfirmationAlertBox box(m_services.settingsManager.get(), Util::AlertBox::Question, QString(),
                                      Tr("The recording will be permanently deleted."),
                                      QMessageBox::Ok | QMessageBox::Cancel, m_services.parentProvider->GetParent());
        box.SetConfirmationId("remove_current_recording");
        box.SetConfirmationText(Tr("Always delete"));
        box.button(QMessageBox::Ok)->setText(Tr("Delete"));
        const int answer = box.Exec();
        // Inside the box the recording may have ended (a capture error, the module was left):
        // then there is nothing left to cancel.
        if (!self || !EngineRuns())
        {
            LOG(INFO) << "the recording ended while the cancel question was open";
            return;
        }
        if (answer != QMessageBox::Ok)
        {
            ResumeOwnPauseLater();
            return;
        }
        MoveTo(Phase::Stopping);
        m_requests->Unlink();
        StopEngine(CaptureStopReasonCancel);
        m_services.projectManager->DeleteCurrentProject(true);
        emit m_owner->CancelCaptureRequested();
    }

    // The pause this state made while it asked the user is lifted a moment after the answer,
    // unless the user paused or resumed in that moment: then the user's choice stands.
    void ResumeOwnPauseLater()
    {
        const unsigned ownPause = m_pauseChanges;
        QTimer::singleShot(RESUME_DELAY_MS, this, [this, ownPause] {
            if (!EngineRuns())
                return;
            if (m_pauseChanges != ownPause)
            {
                LOG(INFO) << "the pause was changed meanwhile; the recording stays as the user left it";
                return;
            }
            ResumeCapture();
        });
    }

private:
    // --- Phases ----------------------------------------------------------------------------
    static const char* PhaseName(Phase phase)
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

    static bool MayMove(Phase from, Phase to)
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

    // A move the phases do not foresee is a fault of this state: it is logged, and the state
    // follows what its code does.
    void MoveTo(Phase next)
    {
        if (!MayMove(m_phase, next))
            LOG(ERROR) << "the recording state moves from " << PhaseName(m_phase) << " to " << PhaseName(next)
                       << ", which it never should";
        VLOG(1) << "recording state: " << PhaseName(m_phase) << " -> " << PhaseName(next);
        m_phase = next;
    }

    // From the engine's start until its stop, through an error told meanwhile.
    bool EngineRuns() const { return m_phase == Phase::Running || m_phase == Phase::Failed; }

    // --- Area selection --------------------------------------------------------------------
    void StartSelectingArea(const std::function<void(bool, const Service::AreaSelector::Area&)>& selected)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": the user selects the area";
        Service::AreaSelector::ISelector& selector = *m_services.selector;
        selector.SetFreeze(false, false);
        selector.SetStaysAboveOnTop(false);
        // The selector is the module's: another state may have left dragging off.
        selector.SetSelectingMode(Service::AreaSelector::ISelector::SELECTING_MODE_DRAG_NEW_AREA);
        selector.SetVisible(true);
        selector.StartSelectArea(selected, QString());
    }

    void OnAreaSelected(bool accepted, const Service::AreaSelector::Area& chosen, CaptureSettings settings, bool silent)
    {
        m_services.selector->SetVisible(false);
        m_services.externalStimulus->OnModuleDeactivating();
        m_services.externalStimulus->UnblockActions();
        m_services.externalStimulus->UnblockSelectionActions();
        if (!accepted)
        {
            MoveTo(Phase::Idle);
            LOG(INFO) << "the selection of the area was cancelled";
            if (m_handler)
                m_handler->CloseRequest();
            return;
        }
        MoveTo(Phase::Checking);
        settings.area.rect = chosen.rect;
        StartCaptureOrReportFailure(settings, silent);
    }

    // The caller has moved to checking. A failed start goes back to idle and tells the module,
    // unless the state was shut down or deleted meanwhile (the module has dropped it then).
    bool StartCaptureOrReportFailure(const CaptureSettings& settings, bool silent)
    {
        QPointer<Impl> self(this);
        if (StartCapture(settings, silent))
            return true;
        if (!IsCurrent(self))
            return false;
        MoveTo(Phase::Idle);
        emit m_owner->CapturingFailed();
        return false;
    }

    // After a nested event loop: the state still exists and was not shut down meanwhile.
    static bool IsCurrent(const QPointer<Impl>& self) { return self && self->m_phase != Phase::ShutDown; }

    // --- Start sequence --------------------------------------------------------------------
    // The checks, the preparations and the alerts of the engine's initialisation run nested
    // event loops, in which the module may be left and this state shut down or deleted: after
    // each of them the attempt goes on only while the state is still current.
    bool StartCapture(const CaptureSettings& settings, bool silent)
    {
        QPointer<Impl> self(this);
        bool started = false;
        Core::ScopedFunctionCall exitStep([this] { LockHotkeys(); },
                                          [self, &started] {
                                              // A shutdown has let the hotkeys go already.
                                              if (!IsCurrent(self))
                                                  return;
                                              self->UnlockHotkeys();
                                              if (started)
                                                  self->AfterStart();
                                          });
        m_services.externalStimulus->BlockActions();
        m_services.externalStimulus->BlockSelectionActions();
        if (!silent)
        {
            const bool passed = m_services.checkerFactory()->Check();
            if (!IsCurrent(self))
                return StartLeftBehind("the checks");
            if (!passed)
                return false;
        }
        std::unique_ptr<IPreparer> preparer = m_services.preparerFactory();
        const bool prepared = preparer->Activate();
        if (!IsCurrent(self))
        {
            if (prepared)
                preparer->Deactivate();
            return StartLeftBehind("the preparations");
        }
        if (!prepared)
            return false;
        m_preparer = std::move(preparer);

        int mode = 0;
        for (;;)
        {
            const int result = InitializeCaptureController(mode, settings, silent);
            if (!IsCurrent(self))
                return StartLeftBehind("the initialisation");
            if (result == CaptureInitialization::Ready)
                break;
            // Each retry is tried once: a second failure of the same kind gives up.
            if (result == CaptureInitialization::RetryAfterVideoFailure
                && !(mode & CaptureInitialization::AfterVideoFailure))
                mode |= CaptureInitialization::AfterVideoFailure;
            else if (result == CaptureInitialization::RetryWithoutWebCamera
                     && !(mode & CaptureInitialization::WithoutWebCamera))
                mode |= CaptureInitialization::WithoutWebCamera;
            else
            {
                Unprepare();
                return false;
            }
        }
        MoveTo(Phase::Initialised);
        const bool countdown = m_services.uiSettings->IsShowCountdownWindow();
        // Without a countdown the engine's time runs from here: the rest of the start, the
        // interface's switch to recording included, happens while it runs.
        if (!countdown)
            StartEngineTimers();
        LogCaptureSettings();
        if (countdown)
        {
            MoveTo(Phase::Countdown);
            m_countdown = new UI::CountdownWindow(m_services.uiSettings.get(), m_services.hotkeySettings.get());
            m_services.statistics->AttachQObject(m_countdown);
            connect(m_countdown, &UI::CountdownWindow::Started, this, [this] { InternalBeforeStartCapture(); });
            connect(m_countdown, &UI::CountdownWindow::Timeout, this, [this] { InternalStartCapture(); });
            m_countdown->StartCountdown(m_services.selector->GetSelectedArea().rect.center());
        }
        m_services.powerManager->PreventSleep();
        started = true;
        return true;
    }

    // The state went (or was shut down) inside a nested loop of its start: its shutdown has
    // undone what the start had done, nothing more happens here.
    static bool StartLeftBehind(const char* where)
    {
        LOG(WARNING) << "the recording state ended during " << where << " of its start; the start is given up";
        return false;
    }

    void LogCaptureSettings() const
    {
        std::ostringstream text;
        Korvel::operator<<(text, m_settings);
        LOG(INFO) << "Capture settings:\n" << text.str();
    }

    int InitializeCaptureController(int mode, CaptureSettings settings, bool silent)
    {
        QPointer<Impl> self(this);
        CaptureInitialization initialization{m_services, m_monitor, m_limited, m_limit,
                                             [self] { return IsCurrent(self); }};
        const int result = initialization.Run(mode, settings, silent);
        if (result == 0)
            m_settings = settings;
        return result;
    }

    void AfterStart()
    {
        if (!m_countdown)
        {
            // The engine's time already runs (StartCapture): the frame and the control panel come
            // up meanwhile.
            InternalBeforeStartCapture();
            EnterRecordingMode();
            return;
        }
        m_menus.ShowTrayMenu();
        m_services.actionsController->EnableActions(ActionsOffWhileRecording(), false);
        for (const QString& id : {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD, QString("ActionHideItself")})
            m_services.actionsController->EnableActions({id}, false);
        ShowPauseActions(true);
    }

    // The frame around the recorded area stays on the screen, frozen and still.
    void InternalBeforeStartCapture()
    {
        LockHotkeys();
        Service::AreaSelector::ISelector& selector = *m_services.selector;
        selector.SetFreeze(true, false);
        selector.SetStaysAboveOnTop(false);
        selector.SetBlinkingEnabled(false);
        selector.SetVisible(true);
        m_webCamera = m_settings.web.enabled;
    }

    // The countdown ended: the engine's time runs from here, the recording mode is set up
    // while it runs.
    void InternalStartCapture()
    {
        if (m_phase != Phase::Countdown)
            return;
        StartEngineTimers();
        EnterRecordingMode();
    }

    // The engine starts a fixed time after this, the stop controls later.
    void StartEngineTimers()
    {
        m_engineScheduledIn = m_phase;
        m_engineDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(ENGINE_START_DELAY_MS);
        // The event loop waits for timers in whole milliseconds, rounded up: the timer is set a
        // millisecond short, and StartEngineWhenDue lets the rest pass.
        m_engineTimer.start(ENGINE_START_DELAY_MS - 1);
        m_controlsTimer.start();
    }

    void EnterRecordingMode()
    {
        if (m_services.uiSettings->IsShowCapturePanel())
            m_panel->ShowForRecording(m_settings.area.rect, m_limited ? std::optional<QString>(CaptureTimeText(m_limit))
                                                                     : std::nullopt);
        m_menus.ShowTrayMenu();
        EnableMenu(true);
        m_services.actionsController->EnableActions(ActionsOffWhileRecording(), false);
        m_services.actionsController->EnableActions({Action::ACTION_PAUSE_RECORD}, true);
        m_services.actionsController->EnableActions({Action::ACTION_TRAY_PAUSE_RECORD}, true);
        m_services.actionsController->EnableActions({"ActionHideItself"}, false);
        ShowPauseActions(true);
        m_services.selector->SetBlinkingEnabled(!m_services.uiSettings->IsCaptureFrameBlinkingDisabled());
        m_services.selector->SetStaysAboveOnTop(true);
        m_services.agentInformer->RemoveAgentAction(Service::AgentInformerController::IAgentInformerController::Recording);
    }

    // The engine starts at the promised moment rather than up to a millisecond after it: what is
    // left of the delay when the timer fires passes in turns of the event loop, so that the
    // window's thread goes on serving its events.
    void StartEngineWhenDue()
    {
        // Since the start was scheduled, the recording may have ended or failed, also inside a
        // nested event loop that ran meanwhile.
        if (m_phase != m_engineScheduledIn)
        {
            LOG(INFO) << "the engine's start is dropped: the recording has moved on meanwhile";
            return;
        }
        const auto left = m_engineDue - std::chrono::steady_clock::now();
        if (left > std::chrono::steady_clock::duration::zero())
        {
            const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
            m_engineTimer.start(static_cast<int>(std::max<std::int64_t>(0, wholeMs - 1)));
            return;
        }
        StartEngine();
    }

    void StartEngine()
    {
        BlockTrayIcon();
        m_menus.EnableDockMenu(false);
        SetStopActionsEnabled(false);
        try
        {
            m_services.captureController->StartCapture();
            MoveTo(Phase::Running);
            LOG(INFO) << "recording started";
        }
        catch (...)
        {
            FailEngineStart(std::current_exception());
            return;
        }
        UpdateCapturingInfo();
        m_infoTimer.start();
    }

    // From here on the recording can be stopped.
    void ReleaseControls()
    {
        m_trayGuard.reset();
        m_menus.EnableDockMenu(true);
        SetStopActionsEnabled(true);
        UnlockHotkeys();
        if (UI::CaptureControlPanelItem* item = m_panel->Item())
            item->EnableStopButton(true);
        LOG(INFO) << "the recording can be stopped";
    }

    // The recorded time, or the time left of a limited recording, on the control panel.
    void UpdateCapturingInfo()
    {
        if (!m_services.captureController->IsCapturing())
            return;
        const std::chrono::microseconds recorded = m_services.captureController->GetCaptureDuration();
        const QString text = m_limited ? TimeLeftText(m_limit, recorded) : CaptureTimeText(recorded);
        if (UI::CaptureControlPanelItem* item = m_panel->Item(); item && item->isVisible())
            item->SetCaptureTime(text);
    }

    // The menu bar gets the state's menu, enabled or not; the Dock menu and the tray icon work
    // only while it is enabled.
    void EnableMenu(bool enable)
    {
        m_menus.Install(enable);
        if (enable)
            m_trayGuard.reset();
        else
            BlockTrayIcon();
    }

    // --- Stop ------------------------------------------------------------------------------
    // True when the recording left its file.
    bool StopEngine(CaptureStopReason reason)
    {
        m_engineTimer.stop();
        m_controlsTimer.stop();
        m_services.externalStimulus->OnModuleDeactivating();
        m_services.externalStimulus->UnblockActions();
        m_services.externalStimulus->UnblockSelectionActions();
        // The file is finished first; the frame and the panel (neither of them in the recorded
        // pictures) go right after, without holding the end of the recording up.
        bool written = true;
        try
        {
            m_services.captureController->StopCapture(reason);
        }
        catch (...)
        {
            written = false;
            m_stopFailure = QString::fromStdString(GetErrorInfoFromException(std::current_exception()).message);
            LOG(WARNING) << "the recording could not be finished: " << m_stopFailure.toStdString();
        }
        m_services.selector->SetVisible(false);
        m_panel->Hide();
        m_services.captureController->Cleanup();
        m_monitor.StopMonitoring();
        m_services.durationLimiter->StopMonitoring();
        m_services.powerManager->AllowSleep();
        Unprepare();
        return written;
    }

    // The engine was prepared but never started: nothing was recorded, the project goes.
    void AbandonBeforeEngineStart()
    {
        LOG(WARNING) << "the recording state ends before its recording began; nothing is recorded";
        DropUnstartedRecording();
    }

    // Everything the start set up for the engine goes, its file reservation included.
    void DropUnstartedRecording()
    {
        m_engineTimer.stop();
        m_controlsTimer.stop();
        m_services.captureController->Cleanup();
        m_monitor.StopMonitoring();
        m_services.durationLimiter->StopMonitoring();
        m_services.powerManager->AllowSleep();
        m_services.projectManager->DropProject(true);
        Unprepare();
    }

    // The engine refused to start, or failed before it started: the user is told, nothing of the
    // recording stays behind.
    void FailEngineStart(const std::exception_ptr& error)
    {
        const QString message = QString::fromStdString(GetErrorInfoFromException(error).message);
        LOG(ERROR) << "the recording could not be started: " << message.toStdString();
        MoveTo(Phase::Stopping);
        m_requests->Unlink();
        if (m_countdown)
            m_countdown->BreakCountdown();
        m_services.externalStimulus->OnModuleDeactivating();
        m_services.externalStimulus->UnblockActions();
        m_services.externalStimulus->UnblockSelectionActions();
        m_services.selector->SetVisible(false);
        m_panel->Hide();
        DropUnstartedRecording();
        ReleaseHotkeyLocks();
        QPointer<Impl> self(this);
        LockHotkeys();
        ShowAlert(message);
        if (!IsCurrent(self))
            return;
        UnlockHotkeys();
        emit m_owner->CaptureStoppedWithoutResult();
    }

    // The preparer that ran for this recording undoes its work, once; a failure is only logged.
    void Unprepare()
    {
        const std::unique_ptr<IPreparer> preparer = std::move(m_preparer);
        if (!preparer)
            return;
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

    // --- Engine events ---------------------------------------------------------------------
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
    // The state serves one recording: after the stop it takes no other preset.
    void AfterCaptureStopped(const std::shared_ptr<IProject>&) override {}

    void OnCaptureError(const std::exception_ptr& error) override
    {
        QMetaObject::invokeMethod(
            this, [this, error] { HandleEngineError(error); }, Qt::QueuedConnection);
    }

    void OnDeviceDisconnect(const std::vector<Provider>& left) override
    {
        QMetaObject::invokeMethod(this, [this, left] { HandleDeviceLoss(left); }, Qt::QueuedConnection);
    }

    void OnOverflowDrive() override
    {
        QMetaObject::invokeMethod(this, [this] { HandleFullDisk(); }, Qt::QueuedConnection);
    }

    // An error while recording is told with the recording paused, then the recording stops; one
    // before the engine started ends the start. Once the recording broke or ended, further errors
    // are only logged.
    void HandleEngineError(const std::exception_ptr& error)
    {
        switch (m_phase)
        {
        case Phase::Running:
            break;
        case Phase::Initialised:
        case Phase::Countdown:
            FailEngineStart(error);
            return;
        case Phase::Idle:
        case Phase::Selecting:
        case Phase::Checking:
        case Phase::Failed:
        case Phase::Stopping:
        case Phase::ShutDown:
            LOG(WARNING) << "an engine error outside a running recording is only logged: "
                         << GetErrorInfoFromException(error).message;
            return;
        }
        QPointer<Impl> self(this);
        LockHotkeys();
        LOG(WARNING) << "auto Korvel::Rv::Module::Capturing::Capturing::Impl::CaptureObserver::OnCaptureError(const "
                        "std::exception_ptr &)::(anonymous class)::operator()() const: ";
        MoveTo(Phase::Failed);
        PauseCapture(CapturePauseReasonModule);
        ShowAlert(QString::fromStdString(GetErrorInfoFromException(error).message));
        if (!IsCurrent(self))
            return;
        UnlockHotkeys();
        StopCapture();
    }

    void HandleDeviceLoss(const std::vector<Provider>& left)
    {
        if (!EngineRuns())
            return;
        QPointer<Impl> self(this);
        LockHotkeys();
        LOG(WARNING) << "auto Korvel::Rv::Module::Capturing::Capturing::Impl::CaptureObserver::OnDeviceDisconnect()::("
                        "anonymous class)::operator()() const: ";
        std::ostringstream devices;
        for (const Provider& device : left)
            devices << " [" << device << "]";
        LOG(INFO) << "devices that left the recording:" << devices.str();
        const DeviceLossQuestion::Answer answer = DeviceLossQuestion::Ask(
            m_webCamera, m_services.parentProvider->GetParent(), [this] { PauseCapture(CapturePauseReasonModule); });
        if (!IsCurrent(self))
            return;
        if (answer == DeviceLossQuestion::GoOn)
            ResumeOwnPauseLater();
        else if (answer == DeviceLossQuestion::Stop)
            QTimer::singleShot(0, this, [this] { StopCapture(); });
        UnlockHotkeys();
    }

    void HandleFullDisk()
    {
        if (!EngineRuns())
            return;
        QPointer<Impl> self(this);
        LockHotkeys();
        LOG(WARNING) << "virtual void Korvel::Rv::Module::Capturing::Capturing::Impl::CaptureObserver::OnOverflowDrive(): ";
        PauseCapture(CapturePauseReasonModule);
        ShowAlert(Tr("Not enough disk space to continue recording. Free more disk space and try again. Or set a "
                     "different disk drive for storing output videos in File Preferences."));
        if (!IsCurrent(self))
            return;
        UnlockHotkeys();
        QTimer::singleShot(0, this, [this] { StopCapture(); });
    }

    void ShowAlert(const QString& text)
    {
        Util::AlertBox alert(Util::AlertBox::Error, QString(), text, QMessageBox::Ok,
                             m_services.parentProvider->GetParent());
        alert.Exec();
    }

    // --- Interface -------------------------------------------------------------------------
    // What the state put on the desktop and into the menus goes; the area selector is left
    // hidden and unfrozen for whoever uses it next.
    void ReleaseInterface()
    {
        if (UI::CaptureControlPanelItem* item = m_panel->Item())
            m_stills.UnregisterEventHandler(item);
        m_panel->Release();
        Service::AreaSelector::ISelector& selector = *m_services.selector;
        selector.SetFreeze(false, false);
        selector.SetStaysAboveOnTop(false);
        selector.SetVisible(false);
        selector.SetBlinkingEnabled(false);
        selector.SetPositioningStrategy({});
        m_menus.Reset();
    }

    void RaiseFrame()
    {
        if (m_services.selector->IsVisible())
            m_services.selector->SetVisible(true);
    }

    // A stop asked for before the engine runs would stop nothing: it is ignored.
    void StopRequestedByUser()
    {
        if (!EngineRuns())
        {
            LOG(INFO) << "stop ignored: the recording has not begun yet";
            return;
        }
        StopCapture();
    }

    void SetPauseMode(bool paused)
    {
        if (paused)
        {
            m_services.actionsController->EnableActions({Action::ACTION_RESUME_RECORD}, true);
            m_services.actionsController->EnableActions({Action::ACTION_TRAY_RESUME_RECORD}, true);
        }
        else
        {
            m_services.actionsController->EnableActions({Action::ACTION_PAUSE_RECORD}, true);
            m_services.actionsController->EnableActions({Action::ACTION_TRAY_PAUSE_RECORD}, true);
        }
        ShowPauseActions(!paused);
    }

    void ShowPauseActions(bool showPause)
    {
        for (const QString& id : {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD})
            if (QAction* action = m_services.actionsController->GetActionById(id))
                action->setVisible(showPause);
        for (const QString& id : {Action::ACTION_RESUME_RECORD, Action::ACTION_TRAY_RESUME_RECORD})
            if (QAction* action = m_services.actionsController->GetActionById(id))
                action->setVisible(!showPause);
    }

    void SetStopActionsEnabled(bool enabled)
    {
        for (const QString& id : {Action::ACTION_STOP_RECORD, Action::ACTION_TRAY_STOP_RECORD})
            if (QAction* action = m_services.actionsController->GetActionById(id))
                action->setEnabled(enabled);
    }

    // A new guard blocks before the old one lets go, so the icon stays blocked throughout.
    void BlockTrayIcon()
    {
        auto guard = std::make_unique<Rv::UI::CaptureTrayIconBlockerGuard>(m_services.trayIconBlocker.get());
        m_trayGuard = std::move(guard);
    }

    // The state counts its own hotkey locks, so that none outlives it.
    void LockHotkeys()
    {
        ++m_hotkeyLocks;
        m_services.hotkeyGuard->Lock();
    }

    void UnlockHotkeys()
    {
        if (m_hotkeyLocks == 0)
            return;
        --m_hotkeyLocks;
        m_services.hotkeyGuard->Unlock();
    }

    void ReleaseHotkeyLocks()
    {
        while (m_hotkeyLocks > 0)
            UnlockHotkeys();
    }

    Capturing* m_owner;
    CapturingServices m_services;
    ScreenshotTakerWrapper m_stills;
    CapturingMenuSet m_menus;
    std::unique_ptr<CapturePanelOnArea> m_panel;
    IHandler* m_handler = nullptr;
    CaptureMonitor m_monitor;
    AudioDeviceObserver m_audioObserver;
    std::unique_ptr<SchedulerCaptureObserver> m_schedulerObserver;
    Phase m_phase = Phase::Idle;
    // The phase that scheduled the engine's start: the start is made only in it.
    Phase m_engineScheduledIn = Phase::Idle;
    CaptureSettings m_settings;
    bool m_limited = false;
    std::chrono::microseconds m_limit{0};
    bool m_webCamera = false;
    // The preparer that ran for this recording, until it is undone.
    std::unique_ptr<IPreparer> m_preparer;
    // Why the engine could not finish the file, as the user is told it.
    QString m_stopFailure;
    int m_hotkeyLocks = 0;
    QPointer<UI::CountdownWindow> m_countdown;
    // Counts every pause and resume, so that a delayed resume sees whether its pause still holds.
    unsigned m_pauseChanges = 0;
    std::unique_ptr<Rv::UI::CaptureTrayIconBlockerGuard> m_trayGuard;
    QTimer m_engineTimer;
    std::chrono::steady_clock::time_point m_engineDue;
    QTimer m_controlsTimer;
    QTimer m_infoTimer;
    std::unique_ptr<CapturingRequestWiring> m_requests;
    // Kept for the module that made the state; the state itself does not read it.
    bool m_startedByEditor;
};

Capturing::Capturing(const CapturingServices& services, bool startedByEditor)
    : m_impl(std::make_unique<Impl>(this, services, startedByEditor))
{
}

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
    m_impl->Shutdown();
}

bool Capturing::IsRecording() const
{
    return m_impl->IsRecording();
}

bool Capturing::IsStarting() const
{
    return m_impl->IsStarting();
}
}
