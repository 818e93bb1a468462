#pragma once

#include "States/Capturing.h"
#include "States/CapturePanelOnArea.h"
#include "States/CapturingMenuSet.h"
#include "States/CapturingRequestWiring.h"

#include "Observers/AudioDeviceObserver.h"
#include "Observers/SchedulerCaptureObserver.h"
#include "Screenshots/ScreenshotTakerWrapper.h"

#include "AreaSelector/ISelector.h"
#include "Capture/CaptureMonitor.h"
#include "Capture/ICaptureController.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"
#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class CountdownWindow;
}

// The recording state's inside, one phase at a time (Phase). Its work is kept in three files:
// the state's life and what it holds (Capturing.cpp), the road from a preset to the running
// engine (CapturingStart.cpp) and the recording itself with its pause, stills, the engine's
// reports, stop and cancel (CapturingRecording.cpp). GUI thread.
class Capturing::Impl : public QObject, public ICaptureControllerObserver, public ICaptureMonitorObserver
{
public:
    Impl(Capturing* owner, const CapturingServices& services, bool startedByEditor,
         std::unique_ptr<CapturingMenuSet> menus);

    // Nothing leaves the destructor: a failure of the tear-down is only logged, and no alert runs
    // here.
    ~Impl() override;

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
    void Shutdown(Telling telling = Telling::User);

    void SetHandler(IHandler* handler) { m_handler = handler; }
    bool IsRecording() const { return EngineRuns(); }
    bool IsStarting() const
    {
        return m_phase != Phase::Idle && m_phase != Phase::Stopping && m_phase != Phase::ShutDown;
    }

    bool ActivatePreset(const Preset& preset);

    // Stills of the recorded area while the recording runs.
    void TakeScreenshot();

    // Stop, pause, resume and cancel.
    void StopCapture();

    // The engine failed to finish the file: the user learns which file is kept, or that nothing
    // was recorded when the engine left no file (it removes a file that got no media).
    void ReportUnfinishedFile(const std::shared_ptr<IProject>& project);
    void PauseCapture(CapturePauseReason reason);
    void ResumeCapture();
    void TogglePauseResume();

    // Asks before the recording is thrown away; a declined cancel always ends in recording, also
    // when the user had paused the recording before.
    void CancelCapture();

    // The pause this state made while it asked the user is lifted a moment after the answer,
    // unless the user paused or resumed in that moment: then the user's choice stands.
    void ResumeOwnPauseLater();

private:
    static constexpr std::int64_t MINIMUM_FREE_BYTES = 100000000;
    static constexpr int ENGINE_START_DELAY_MS = 300;
    static constexpr int CONTROLS_RELEASE_DELAY_MS = 1300;
    static constexpr int RESUME_DELAY_MS = 300;
    static constexpr int INFO_INTERVAL_MS = 500;

    // The actions that stay off while a recording runs.
    static const QStringList& ActionsOffWhileRecording();
    static QString Tr(const char* text);

    // --- Phases ----------------------------------------------------------------------------
    static const char* PhaseName(Phase phase);
    static bool MayMove(Phase from, Phase to);

    // A move the phases do not foresee is a fault of this state: it is logged, and the state
    // follows what its code does.
    void MoveTo(Phase next);

    // From the engine's start until its stop, through an error told meanwhile.
    bool EngineRuns() const { return m_phase == Phase::Running || m_phase == Phase::Failed; }

    // --- Area selection --------------------------------------------------------------------
    void StartSelectingArea(const std::function<void(bool, const Service::AreaSelector::Area&)>& selected);
    void OnAreaSelected(bool accepted, const Service::AreaSelector::Area& chosen, CaptureSettings settings,
                        bool silent);

    // The caller has moved to checking. A failed start goes back to idle and tells the module,
    // unless the state was shut down or deleted meanwhile (the module has dropped it then).
    bool StartCaptureOrReportFailure(const CaptureSettings& settings, bool silent);

    // After a nested event loop: the state still exists and was not shut down meanwhile.
    static bool IsCurrent(const QPointer<Impl>& self) { return self && self->m_phase != Phase::ShutDown; }

    // --- Start sequence --------------------------------------------------------------------
    // The checks, the preparations and the alerts of the engine's initialisation run nested
    // event loops, in which the module may be left and this state shut down or deleted: after
    // each of them the attempt goes on only while the state is still current.
    bool StartCapture(const CaptureSettings& settings, bool silent);

    // The state went (or was shut down) inside a nested loop of its start: its shutdown has
    // undone what the start had done, nothing more happens here.
    static bool StartLeftBehind(const char* where);
    void LogCaptureSettings() const;
    int InitializeCaptureController(int mode, CaptureSettings settings, bool silent);
    void AfterStart();

    // The frame around the recorded area stays on the screen, frozen and still.
    void InternalBeforeStartCapture();

    // The countdown ended: the engine's time runs from here, the recording mode is set up
    // while it runs.
    void InternalStartCapture();

    // The engine starts a fixed time after this, the stop controls later.
    void StartEngineTimers();
    void EnterRecordingMode();

    // The engine starts at the promised moment rather than up to a millisecond after it: what is
    // left of the delay when the timer fires passes in turns of the event loop, so that the
    // window's thread goes on serving its events.
    void StartEngineWhenDue();
    void StartEngine();

    // From here on the recording can be stopped.
    void ReleaseControls();

    // The recorded time, or the time left of a limited recording, on the control panel.
    void UpdateCapturingInfo();

    // The menu bar gets the state's menu, enabled or not; the Dock menu and the tray icon work
    // only while it is enabled.
    void EnableMenu(bool enable);

    // --- Stop ------------------------------------------------------------------------------
    // True when the recording left its file.
    bool StopEngine(CaptureStopReason reason);

    // The engine was prepared but never started: nothing was recorded, the project goes.
    void AbandonBeforeEngineStart();

    // Everything the start set up for the engine goes, its file reservation included.
    void DropUnstartedRecording();

    // The engine refused to start, or failed before it started: the user is told, nothing of the
    // recording stays behind.
    void FailEngineStart(const std::exception_ptr& error);

    // The preparer that ran for this recording undoes its work, once; a failure is only logged.
    void Unprepare();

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

    void OnCaptureError(const std::exception_ptr& error) override;
    void OnDeviceDisconnect(const std::vector<Provider>& left) override;
    void OnOverflowDrive() override;

    // An error while recording is told with the recording paused, then the recording stops; one
    // before the engine started ends the start. Once the recording broke or ended, further errors
    // are only logged.
    void HandleEngineError(const std::exception_ptr& error);
    void HandleDeviceLoss(const std::vector<Provider>& left);
    void HandleFullDisk();
    void ShowAlert(const QString& text);

    // --- Interface -------------------------------------------------------------------------
    // What the state put on the desktop and into the menus goes; the area selector is left
    // hidden and unfrozen for whoever uses it next.
    void ReleaseInterface();
    void RaiseFrame();

    // A stop asked for before the engine runs would stop nothing: it is ignored.
    void StopRequestedByUser();
    void SetPauseMode(bool paused);
    void ShowPauseActions(bool showPause);
    void SetStopActionsEnabled(bool enabled);

    // A new guard blocks before the old one lets go, so the icon stays blocked throughout.
    void BlockTrayIcon();

    // The state counts its own hotkey locks, so that none outlives it.
    void LockHotkeys();
    void UnlockHotkeys();
    void ReleaseHotkeyLocks();
    Capturing* m_owner;
    CapturingServices m_services;
    ScreenshotTakerWrapper m_stills;
    const std::unique_ptr<CapturingMenuSet> m_ownMenus;
    CapturingMenuSet& m_menus;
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
}
