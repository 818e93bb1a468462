// The recording state while the engine records: pause and resume, stills, the engine's reports
// (errors, devices that left, a full disk), the stop and the cancel.

#include "States/CapturingImpl.h"

#include "States/DeviceLossQuestion.h"

#include "Actions/CaptureModuleActions.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"

#include "ActionsController/ActionsController.h"
#include "Capture/ErrorInfo.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

#include <glog/logging.h>

#include <sstream>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
namespace Action = UI::Action;
}

void Capturing::Impl::TakeScreenshot()
{
    if (!EngineRuns())
        return;
    m_stills.TakeScreenshotSilently(m_services.selector->GetSelectedArea().rect);
}

// Ends the recording and tells the owner how it went. Only a file that was finished, with no
// engine error before, counts as a success and raises the counter. If the engine failed earlier,
// the owner hears CaptureStoppedWithoutResult even when StopEngine returns true.
void Capturing::Impl::StopCapture()
{
    if (!EngineRuns())
        return;
    // Read before MoveTo overwrites the phase; afterwards an earlier engine error could no longer
    // be told from an ordinary stop.
    const bool failed = m_phase == Phase::Failed;
    MoveTo(Phase::Stopping);
    // The file is finished first; nothing reaches the menus before the event loop runs again.
    const bool written = StopEngine(CaptureStopReasonStop);
    for (const QString& id :
         {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD, QString("ActionHideItself")})
        m_services.actionsController->EnableActions({id}, false);
    const auto project = m_services.projectManager->GetCurrentProject();
    // After an engine error the user has been told already; the stop failing to finish the
    // file is that same error's end.
    if (!written && !failed)
    {
        // The report opens an alert, and the state may be left or this object deleted while it is
        // open. The members may be used again only after the check that follows.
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

// Tells the user what became of a file that StopEngine could not finish. A missing project gives
// an empty path and so ends in the same message as a file that is not on the disk. The cause shown
// comes from m_stopFailure, which StopEngine fills when the engine throws.
void Capturing::Impl::ReportUnfinishedFile(const std::shared_ptr<IProject>& project)
{
    const QString path = project ? QString::fromStdString(project->GetFilePath().utf8string()) : QString();
    LockHotkeys();
    QPointer<Impl> self(this);
    if (path.isEmpty() || !QFileInfo::exists(path))
        ShowAlert(Tr("Nothing was recorded, so no file was kept."));
    else
        // The cause first (the disk is full, the file could not be written), then what is kept.
        ShowAlert((m_stopFailure.isEmpty() ? QString() : m_stopFailure + QStringLiteral("<br /><br />"))
                  + Tr("The recording could not be finished properly. The file is kept, but it may be incomplete:")
                  + QStringLiteral("<br /><br />") + path.toHtmlEscaped());
    // This object may be gone once the alert closes, so the lock is undone only on a living one.
    if (self)
        UnlockHotkeys();
}

// Pauses the engine and brings the actions, the panel and the frame in line with it. The phase is
// not checked here, so callers have to make sure that the engine runs.
void Capturing::Impl::PauseCapture(CapturePauseReason reason)
{
    // Each pause and each resume moves this number, which lets ResumeOwnPauseLater see whether the
    // pause was touched after it was called.
    ++m_pauseChanges;
    SetPauseMode(true);
    // Without a panel item only the panel's look is skipped; the engine is still paused.
    if (UI::CaptureControlPanelItem* item = m_panel->Item())
        item->SetModePaused();
    m_services.selector->SetBlinkingEnabled(false);
    m_services.captureController->PauseCapture(reason);
    LOG(INFO) << "recording paused (reason " << reason << ")";
}

void Capturing::Impl::ResumeCapture()
{
    ++m_pauseChanges;
    SetPauseMode(false);
    if (UI::CaptureControlPanelItem* item = m_panel->Item())
        item->SetModeResumed();
    // The setting says that blinking is disabled, hence the negation: a user who switched blinking
    // off does not get it back with a resume.
    m_services.selector->SetBlinkingEnabled(!m_services.uiSettings->IsCaptureFrameBlinkingDisabled());
    m_services.captureController->ResumeCapture();
    LOG(INFO) << "recording resumed";
}

// One request serves both directions. The engine's own state decides which one is due, not a flag
// kept here that could drift away from it.
void Capturing::Impl::TogglePauseResume()
{
    if (!EngineRuns())
        return;
    if (m_services.captureController->IsPaused())
        ResumeCapture();
    else
        PauseCapture(CapturePauseReasonUser);
}

// Pauses the recording while the user is asked, then either deletes it or lets it go on. The
// hotkeys stay locked as long as the question is open.
void Capturing::Impl::CancelCapture()
{
    if (!EngineRuns())
        return;
    QPointer<Impl> self(this);
    LockHotkeys();
    // Covers each return below. The guarded pointer keeps the unlock from touching an object that
    // was deleted while the box was open.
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
    // Anything but the Delete button, closing the box included, keeps the recording.
    if (answer != QMessageBox::Ok)
    {
        ResumeOwnPauseLater();
        return;
    }
    // The phase changes first, so that requests are turned away during the stop. The engine has to
    // be stopped before the project is deleted, and its result is not looked at, because the file
    // goes whether or not it was finished.
    MoveTo(Phase::Stopping);
    StopEngine(CaptureStopReasonCancel);
    m_services.projectManager->DeleteCurrentProject(true);
    emit m_owner->CancelCaptureRequested();
}

// Lifts a pause made by the module after a short delay, unless someone changed it meanwhile. If
// the count is 5 at this call and the user resumes before the timer fires, it becomes 6, and the
// timer leaves the recording alone. Changes made before this call are not noticed, as the count is
// read here.
void Capturing::Impl::ResumeOwnPauseLater()
{
    const unsigned ownPause = m_pauseChanges;
    // With this object as the timer's context, the call is dropped if the object is deleted during
    // the delay. The recording may also have ended by then, so the engine is checked again.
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

// Returns false if the engine threw while finishing the file. The rest of the teardown runs in
// both cases, so a failed stop leaves no timer, frame or monitor behind. Callers move to
// Phase::Stopping beforehand.
bool Capturing::Impl::StopEngine(CaptureStopReason reason)
{
    // The engine stops first: the file is finished, and the rest of the stop (the requests'
    // links, the timers, the outside requests' blocks, the frame and the panel, none of them in
    // the recorded pictures) goes right after, without holding the end of the recording up. No
    // event loop runs in between, so no request or timer comes meanwhile, and the phase (already
    // stopping) turns away every request of the user.
    bool written = true;
    try
    {
        m_services.captureController->StopCapture(reason);
    }
    catch (...)
    {
        written = false;
        // Kept for ReportUnfinishedFile, which shows it as the cause; the exception itself goes no
        // further than this block.
        m_stopFailure = QString::fromStdString(GetErrorInfoFromException(std::current_exception()).message);
        LOG(WARNING) << "the recording could not be finished: " << m_stopFailure.toStdString();
    }
    // This cuts the actions and the hotkeys only. The panel's buttons stay connected, and their
    // requests are turned away by the phase.
    m_requests->Unlink();
    m_engineTimer.stop();
    m_controlsTimer.stop();
    m_services.externalStimulus->OnModuleDeactivating();
    m_services.externalStimulus->UnblockActions();
    m_services.externalStimulus->UnblockSelectionActions();
    m_services.selector->SetVisible(false);
    m_panel->Hide();
    m_services.captureController->Cleanup();
    m_monitor.StopMonitoring();
    m_services.durationLimiter->StopMonitoring();
    m_services.powerManager->AllowSleep();
    Unprepare();
    return written;
}

// Queued, so the engine's call returns before any alert opens, and the handling runs on this
// object's thread whichever thread reported. The copied exception pointer keeps the exception
// alive until then.
void Capturing::Impl::OnCaptureError(const std::exception_ptr& error)
{
    QMetaObject::invokeMethod(
        this, [this, error] { HandleEngineError(error); }, Qt::QueuedConnection);
}

// The list is copied into the queued call, because the caller's reference may no longer be valid
// when the handler runs.
void Capturing::Impl::OnDeviceDisconnect(const std::vector<Provider>& left)
{
    QMetaObject::invokeMethod(
        this, [this, left] { HandleDeviceLoss(left); }, Qt::QueuedConnection);
}

void Capturing::Impl::OnOverflowDrive()
{
    QMetaObject::invokeMethod(
        this, [this] { HandleFullDisk(); }, Qt::QueuedConnection);
}

// What an error means depends on the phase: during the start it fails the start, while recording
// it ends the recording, and otherwise it is only logged. The switch has no default, so a phase
// added without a case would be handled like Running.
void Capturing::Impl::HandleEngineError(const std::exception_ptr& error)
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
    // Set before the alert opens. A second error arriving while it is open then finds Failed and
    // is only logged, and StopCapture later reads this phase to report no success.
    MoveTo(Phase::Failed);
    PauseCapture(CapturePauseReasonModule);
    ShowAlert(QString::fromStdString(GetErrorInfoFromException(error).message));
    if (!IsCurrent(self))
        return;
    UnlockHotkeys();
    StopCapture();
}

// Asks whether to go on without the devices that left. An answer other than GoOn or Stop changes
// nothing here beyond releasing the hotkeys.
void Capturing::Impl::HandleDeviceLoss(const std::vector<Provider>& left)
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
    // The pause is handed over as a callback, so it is up to Ask whether and when the recording is
    // paused.
    const DeviceLossQuestion::Answer answer = DeviceLossQuestion::Ask(
        m_webCamera, m_services.parentProvider->GetParent(), [this] { PauseCapture(CapturePauseReasonModule); });
    if (!IsCurrent(self))
        return;
    // Going on waits for the delayed resume, which respects a change the user made to the pause.
    // The stop is posted to the event loop, so it starts after this handler has returned and the
    // hotkeys are unlocked; StopCapture checks again that the engine still runs.
    if (answer == DeviceLossQuestion::GoOn)
        ResumeOwnPauseLater();
    else if (answer == DeviceLossQuestion::Stop)
        QTimer::singleShot(0, this, [this] { StopCapture(); });
    UnlockHotkeys();
}

// Leaves the user no choice: after the alert the recording is stopped. Unlike HandleEngineError
// this does not move to Failed, so a file that the engine still manages to finish counts as a
// success.
void Capturing::Impl::HandleFullDisk()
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

// Showing the selector again is what brings a visible frame forward. The check keeps a hidden
// frame hidden.
void Capturing::Impl::RaiseFrame()
{
    if (m_services.selector->IsVisible())
        m_services.selector->SetVisible(true);
}

// Does the same as StopCapture, but leaves a line in the log when the request comes too early,
// where StopCapture would return silently.
void Capturing::Impl::StopRequestedByUser()
{
    if (!EngineRuns())
    {
        LOG(INFO) << "stop ignored: the recording has not begun yet";
        return;
    }
    StopCapture();
}

// Enables the pair of actions about to be shown, then swaps the visible pair. The other pair is
// hidden but not disabled.
void Capturing::Impl::SetPauseMode(bool paused)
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

// Keeps one pair visible at a time, in the menu and the tray alike: SetPauseMode(true) arrives
// here as false, which hides both pause actions and shows both resume actions. An id without an
// action is skipped.
void Capturing::Impl::ShowPauseActions(bool showPause)
{
    for (const QString& id : {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD})
        if (QAction* action = m_services.actionsController->GetActionById(id))
            action->setVisible(showPause);
    for (const QString& id : {Action::ACTION_RESUME_RECORD, Action::ACTION_TRAY_RESUME_RECORD})
        if (QAction* action = m_services.actionsController->GetActionById(id))
            action->setVisible(!showPause);
}

// Only the two actions change. A stop by hotkey or panel button does not depend on them, so the
// stop methods still check the engine themselves.
void Capturing::Impl::SetStopActionsEnabled(bool enabled)
{
    for (const QString& id : {Action::ACTION_STOP_RECORD, Action::ACTION_TRAY_STOP_RECORD})
        if (QAction* action = m_services.actionsController->GetActionById(id))
            action->setEnabled(enabled);
}
}
