// The recording state's road from a preset to the running engine: the area, the checks and
// preparations, the engine's initialisation, the countdown and the timed start.

#include "States/CapturingImpl.h"

#include "States/CaptureInitialization.h"
#include "States/CaptureTimeText.h"

#include "Actions/CaptureModuleActions.h"
#include "Log/CaptureSettingsLog.h"
#include "Preset/Preset.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"
#include "UI/Countdown/CountdownWindow.h"

#include "ActionsController/ActionsController.h"
#include "Capture/ErrorInfo.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"

#include <glog/logging.h>

#include <algorithm>
#include <sstream>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
namespace Action = UI::Action;
}

// The result says whether the preset was taken on, not whether a recording runs. With a fixed
// rectangle the whole start has gone through by the time true is returned. With a user selection
// true means no more than that the selection is under way, and a later failure is told by
// CapturingFailed or by a close request. FixedRect is tested first, so a preset carrying both
// flags records its rectangle and asks nothing.
bool Capturing::Impl::ActivatePreset(const Preset& preset)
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
    // The menu stays off for the whole start; EnterRecordingMode turns it on again.
    EnableMenu(false);
    const bool silent = preset.IsSilent();
    const Preset::Area area = preset.GetArea();
    CaptureSettings settings = preset.GetCaptureSettings();
    if (area.flags & Preset::FixedRect)
    {
        // The phase changes before the selector or any check is called, so an activation arriving
        // from inside those calls is refused by the test at the top.
        MoveTo(Phase::Checking);
        // The callback hands back the requested rectangle and ignores its second argument, so the
        // selector gets the preset's area unaltered, the same one that is written into the
        // settings.
        m_services.selector->RequestArea(area.rect, [](const QRect& requested, const QRect&) { return requested; });
        settings.area.rect = area.rect;
        return StartCaptureOrReportFailure(settings, silent);
    }
    if (area.flags & Preset::UserSelection)
    {
        // This phase is what both callbacks below test. A selection or a prompt that answers after
        // the state has moved on finds another phase and does nothing.
        MoveTo(Phase::Selecting);
        m_services.externalStimulus->BlockActions();
        m_services.externalStimulus->BlockSelectionActions();
        // The selector and the prompt may hold the callbacks longer than this object lives, so
        // they carry a guarded pointer that turns null instead of a bare this.
        QPointer<Impl> self(this);
        // The settings and the silent flag are captured by value, because ActivatePreset has
        // returned long before the user finishes the selection.
        auto selected = [self, settings, silent](bool accepted, const Service::AreaSelector::Area& chosen) {
            if (self && self->m_phase == Phase::Selecting)
                self->OnAreaSelected(accepted, chosen, settings, silent);
        };
        if (area.flags & Preset::ScreenPromptFirst)
            m_services.screenPrompt->Show(Service::ScreenPrompt::IScreenPromptManager::BeforeSelection,
                                          [self, selected] {
                                              // The prompt can stay open for a while, so the state
                                              // is tested again before the selection is opened.
                                              if (self && self->m_phase == Phase::Selecting)
                                                  self->StartSelectingArea(selected);
                                          });
        else
            StartSelectingArea(selected);
        return true;
    }
    // Neither flag is set: the phase is still Idle here, so another preset can be activated
    // afterwards.
    return false;
}

// Reached either directly from ActivatePreset or from the prompt's callback; the result of the
// selection comes back through the given function, which leads to OnAreaSelected.
void Capturing::Impl::StartSelectingArea(const std::function<void(bool, const Service::AreaSelector::Area&)>& selected)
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

// Ends the selection in both outcomes: the selector is hidden and the blocks set by ActivatePreset
// are lifted before the answer is looked at, so a cancelled selection leaves neither behind. The
// settings come by value because the chosen rectangle is written into them.
void Capturing::Impl::OnAreaSelected(bool accepted, const Service::AreaSelector::Area& chosen, CaptureSettings settings,
                                     bool silent)
{
    // After a successful start InternalBeforeStartCapture shows the selector again, this time as
    // the frame of the recording.
    m_services.selector->SetVisible(false);
    m_services.externalStimulus->OnModuleDeactivating();
    m_services.externalStimulus->UnblockActions();
    m_services.externalStimulus->UnblockSelectionActions();
    if (!accepted)
    {
        // Idle comes before the close request, so a handler that activates another preset at once
        // is not refused.
        MoveTo(Phase::Idle);
        LOG(INFO) << "the selection of the area was cancelled";
        if (m_handler)
            m_handler->CloseRequest();
        return;
    }
    MoveTo(Phase::Checking);
    settings.area.rect = chosen.rect;
    // The result is dropped on purpose: nobody waits for it here, and a failure has already been
    // told by the CapturingFailed signal.
    StartCaptureOrReportFailure(settings, silent);
}

// Wraps StartCapture so that both ways into a start, the fixed area and the selected one, report a
// failure alike. A start that ended because the state itself ended is not reported.
bool Capturing::Impl::StartCaptureOrReportFailure(const CaptureSettings& settings, bool silent)
{
    QPointer<Impl> self(this);
    if (StartCapture(settings, silent))
        return true;
    // StartCapture may have run nested event loops in which this state was shut down or deleted.
    // In that case no member may be touched and no signal sent.
    if (!IsCurrent(self))
        return false;
    // The phase is Idle before the signal goes out, so a slot that reacts with a new preset can
    // start it.
    MoveTo(Phase::Idle);
    emit m_owner->CapturingFailed();
    return false;
}

// Runs the start in a fixed order: checks, preparations, the engine's initialisation, then either
// the engine's timers or the countdown. Each step that may run a nested event loop is followed by
// an IsCurrent test before any member is used. True means the start is scheduled; the engine
// itself starts later, in StartEngine.
bool Capturing::Impl::StartCapture(const CaptureSettings& settings, bool silent)
{
    QPointer<Impl> self(this);
    bool started = false;
    // The hotkeys are locked for the length of this function and let go on every way out. The flag
    // is declared before this object, so it still exists when the exit step reads it through its
    // reference.
    Core::ScopedFunctionCall exitStep([this] { LockHotkeys(); },
                                      [self, &started] {
                                          // A shutdown has let the hotkeys go already.
                                          if (!IsCurrent(self))
                                              return;
                                          // This lock ends before AfterStart, which without a
                                          // countdown takes the next one through
                                          // InternalBeforeStartCapture; that one lasts until
                                          // ReleaseControls.
                                          self->UnlockHotkeys();
                                          if (started)
                                              self->AfterStart();
                                      });
    m_services.externalStimulus->BlockActions();
    m_services.externalStimulus->BlockSelectionActions();
    // A silent start leaves out the checks but not the preparations.
    if (!silent)
    {
        const bool passed = m_services.checkerFactory()->Check();
        if (!IsCurrent(self))
            return StartLeftBehind("the checks");
        if (!passed)
            return false;
    }
    // The preparer stays in a local variable until it has succeeded and the state is known to be
    // current. Until then a shutdown cannot see it in m_preparer, so undoing it is this function's
    // task.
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
    // From here on the preparations are undone by Unprepare, which the failure path below and
    // DropUnstartedRecording call.
    m_preparer = std::move(preparer);

    // The mode gathers one flag per retry. For example, a first run with 0 may ask for
    // RetryAfterVideoFailure, the second then has AfterVideoFailure set and may ask for
    // RetryWithoutWebCamera, and the third runs with both flags. No flag is left to add after
    // that, so the loop makes at most three attempts.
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
    // This must come before StartEngineTimers, which notes the current phase and later starts the
    // engine only if the phase is still the same.
    MoveTo(Phase::Initialised);
    const bool countdown = m_services.uiSettings->IsShowCountdownWindow();
    // Without a countdown the engine's time runs from here: the rest of the start, the
    // interface's switch to recording included, happens while it runs.
    if (!countdown)
        StartEngineTimers();
    LogCaptureSettings();
    if (countdown)
    {
        // InternalStartCapture acts in this phase only, so it has to be set before the countdown
        // can report its timeout.
        MoveTo(Phase::Countdown);
        m_countdown = new UI::CountdownWindow(m_services.uiSettings.get(), m_services.hotkeySettings.get());
        m_services.statistics->AttachQObject(m_countdown);
        // Started brings up the frozen frame while the numbers run, and Timeout schedules the
        // engine. With this as the context, Qt drops both connections when the object is
        // destroyed.
        connect(m_countdown, &UI::CountdownWindow::Started, this, [this] { InternalBeforeStartCapture(); });
        connect(m_countdown, &UI::CountdownWindow::Timeout, this, [this] { InternalStartCapture(); });
        m_countdown->StartCountdown(m_services.selector->GetSelectedArea().rect.center());
    }
    m_services.powerManager->PreventSleep();
    // Set last, so the exit step calls AfterStart for a completed start and for nothing else.
    started = true;
    return true;
}

// Keep this free of member access: callers come here when the state is no longer current. The
// constant false lets them log and leave in one statement.
bool Capturing::Impl::StartLeftBehind(const char* where)
{
    LOG(WARNING) << "the recording state ended during " << where << " of its start; the start is given up";
    return false;
}

void Capturing::Impl::LogCaptureSettings() const
{
    std::ostringstream text;
    Korvel::operator<<(text, m_settings);
    LOG(INFO) << "Capture settings:\n" << text.str();
}

// The settings arrive by value, so each retry begins again from the preset's own settings and not
// from what a failed attempt made of them. The callback lets the initialisation ask whether the
// state is still wanted.
int Capturing::Impl::InitializeCaptureController(int mode, CaptureSettings settings, bool silent)
{
    QPointer<Impl> self(this);
    CaptureInitialization initialization{m_services, m_monitor, m_limited, m_limit, [self] { return IsCurrent(self); }};
    const int result = initialization.Run(mode, settings, silent);
    if (result == 0)
        m_settings = settings;
    return result;
}

// Finishes the interface after a successful StartCapture. Without a countdown it goes straight
// into the recording mode; with one, it sets up the tray menu and the actions for the waiting
// time, and InternalStartCapture does the rest at the timeout.
void Capturing::Impl::AfterStart()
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
    // During the countdown the pause actions are shown but disabled, as there is no recording to
    // pause yet.
    for (const QString& id :
         {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD, QString("ActionHideItself")})
        m_services.actionsController->EnableActions({id}, false);
    ShowPauseActions(true);
}

// Shared by both ways into a recording, from AfterStart or from the countdown's Started signal.
// The hotkey lock taken here is given back by ReleaseControls, or by ReleaseHotkeyLocks when the
// engine fails to start.
void Capturing::Impl::InternalBeforeStartCapture()
{
    LockHotkeys();
    Service::AreaSelector::ISelector& selector = *m_services.selector;
    selector.SetFreeze(true, false);
    selector.SetStaysAboveOnTop(false);
    selector.SetBlinkingEnabled(false);
    selector.SetVisible(true);
    m_webCamera = m_settings.web.enabled;
}

void Capturing::Impl::InternalStartCapture()
{
    // A timeout that arrives after the countdown phase was left, for instance because the state is
    // already stopping, must not schedule the engine.
    if (m_phase != Phase::Countdown)
        return;
    // The timers come first, so the time spent on the interface counts towards the delay instead
    // of adding to it.
    StartEngineTimers();
    EnterRecordingMode();
}

// Schedules the engine for a fixed moment on the steady clock, which changes of the system time do
// not shift. The phase is kept beside it so that StartEngineWhenDue can tell whether the start is
// still wanted.
void Capturing::Impl::StartEngineTimers()
{
    m_engineScheduledIn = m_phase;
    m_engineDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(ENGINE_START_DELAY_MS);
    // The event loop waits for timers in whole milliseconds, rounded up: the timer is set a
    // millisecond short, and StartEngineWhenDue lets the rest pass.
    m_engineTimer.start(ENGINE_START_DELAY_MS - 1);
    m_controlsTimer.start();
}

void Capturing::Impl::EnterRecordingMode()
{
    if (m_services.uiSettings->IsShowCapturePanel())
        m_panel->ShowForRecording(m_settings.area.rect,
                                  m_limited ? std::optional<QString>(CaptureTimeText(m_limit)) : std::nullopt);
    m_menus.ShowTrayMenu();
    EnableMenu(true);
    // The list is switched off first, so that the pause actions end up enabled even if the list
    // should hold them.
    m_services.actionsController->EnableActions(ActionsOffWhileRecording(), false);
    m_services.actionsController->EnableActions({Action::ACTION_PAUSE_RECORD}, true);
    m_services.actionsController->EnableActions({Action::ACTION_TRAY_PAUSE_RECORD}, true);
    m_services.actionsController->EnableActions({"ActionHideItself"}, false);
    ShowPauseActions(true);
    // InternalBeforeStartCapture has turned blinking off; the setting is phrased as a prohibition,
    // hence the negation.
    m_services.selector->SetBlinkingEnabled(!m_services.uiSettings->IsCaptureFrameBlinkingDisabled());
    m_services.selector->SetStaysAboveOnTop(true);
    m_services.agentInformer->RemoveAgentAction(Service::AgentInformerController::IAgentInformerController::Recording);
}

void Capturing::Impl::StartEngineWhenDue()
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
        // With 7.4 ms left the whole part is 7 and the timer gets 6. With 0.6 ms left it is 0, the
        // subtraction gives -1 and the maximum makes it 0, so the check comes round again at the
        // event loop's next turn until the moment has passed.
        m_engineTimer.start(static_cast<int>(std::max<std::int64_t>(0, wholeMs - 1)));
        return;
    }
    StartEngine();
}

// The ways to stop from the tray, the dock and the actions are closed before the engine is called;
// ReleaseControls opens them again.
void Capturing::Impl::StartEngine()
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
        // Whatever was thrown is passed on as an exception pointer, so one function handles engine
        // errors of every type.
        FailEngineStart(std::current_exception());
        return;
    }
    // The first figure is shown at once instead of after the info timer's first interval.
    UpdateCapturingInfo();
    m_infoTimer.start();
}

void Capturing::Impl::ReleaseControls()
{
    m_trayGuard.reset();
    m_menus.EnableDockMenu(true);
    SetStopActionsEnabled(true);
    UnlockHotkeys();
    // There is no item when the control panel was not brought up, which the user interface
    // settings allow.
    if (UI::CaptureControlPanelItem* item = m_panel->Item())
        item->EnableStopButton(true);
    LOG(INFO) << "the recording can be stopped";
}

void Capturing::Impl::UpdateCapturingInfo()
{
    if (!m_services.captureController->IsCapturing())
        return;
    const std::chrono::microseconds recorded = m_services.captureController->GetCaptureDuration();
    // A limited recording counts down what is left of its limit; an unlimited one counts up what
    // has been recorded.
    const QString text = m_limited ? TimeLeftText(m_limit, recorded) : CaptureTimeText(recorded);
    if (UI::CaptureControlPanelItem* item = m_panel->Item(); item && item->isVisible())
        item->SetCaptureTime(text);
}

// The quiet ending before the engine has run: the cleanup is that of FailEngineStart, but without
// an alert and without a signal.
void Capturing::Impl::AbandonBeforeEngineStart()
{
    LOG(WARNING) << "the recording state ends before its recording began; nothing is recorded";
    DropUnstartedRecording();
}

void Capturing::Impl::DropUnstartedRecording()
{
    // The timers stop first, so that no scheduled start can reach the engine after its cleanup.
    m_engineTimer.stop();
    m_controlsTimer.stop();
    m_services.captureController->Cleanup();
    m_monitor.StopMonitoring();
    m_services.durationLimiter->StopMonitoring();
    m_services.powerManager->AllowSleep();
    m_services.projectManager->DropProject(true);
    Unprepare();
}

void Capturing::Impl::FailEngineStart(const std::exception_ptr& error)
{
    const QString message = QString::fromStdString(GetErrorInfoFromException(error).message);
    LOG(ERROR) << "the recording could not be started: " << message.toStdString();
    // The phase changes before anything else is taken down, so a countdown timeout or a scheduled
    // start delivered while the alert is open finds itself out of date.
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
    // Drops the locks the start still holds, so that the pair around the alert begins from a clean
    // count.
    ReleaseHotkeyLocks();
    QPointer<Impl> self(this);
    LockHotkeys();
    // The alert may run its own event loop, in which this state can be shut down or deleted; hence
    // the test before the hotkeys and the owner are touched.
    ShowAlert(message);
    if (!IsCurrent(self))
        return;
    UnlockHotkeys();
    // The signal is the last statement, so a slot may dispose of the state without anything here
    // using it afterwards.
    emit m_owner->CaptureStoppedWithoutResult();
}
}
