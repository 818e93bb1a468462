#include "ProgramRun.h"

#include "CloseWatcher.h"
#include "LogTimes.h"
#include "RedButtons.h"

#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/OnScreen.h"
#include "Lumetra/Testing/ProgramUnderTest.h"
#include "Native/Testing/XTestInjector.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <thread>

#include <time.h>

namespace Latency
{
namespace
{
constexpr int PROGRAM_START_TIMEOUT_MS = 60000;
constexpr int PANEL_TIMEOUT_MS = 10000;
constexpr int RECORDING_START_TIMEOUT_MS = 20000;
constexpr int LOOK_INTERVAL_MS = 50;
constexpr int SELECTION_ATTEMPTS = 3;
// Time for the program to see each step of a click or a key combination as an event of its own.
constexpr unsigned long INPUT_STEP_MS = 20;

using Lumetra::Testing::MonotonicNanoseconds;
using Lumetra::Testing::ProgramUnderTest;

// Waits until a red button shows up within `within` (outside the recorded area).
std::optional<QPoint> WaitForRedButton(const QRect& within, const QRect& area, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += LOOK_INTERVAL_MS)
    {
        const QImage shot = Lumetra::Testing::RootShot();
        if (!shot.isNull())
        {
            const std::vector<QPoint> centres = RedButtonCentres(shot, within.isNull() ? shot.rect() : within, area);
            if (!centres.empty())
                return centres.front();
        }
        QThread::msleep(LOOK_INTERVAL_MS);
    }
    return std::nullopt;
}

// A click whose button is let go at the returned CLOCK_MONOTONIC time (buttons act on release):
// the moment the release has been sent to the server.
std::int64_t ClickAt(Native::Testing::XTestInjector& injector, const QPoint& at)
{
    injector.MoveTo(at.x(), at.y());
    injector.Sync();
    QThread::msleep(INPUT_STEP_MS);
    injector.ButtonDown(1);
    injector.Sync();
    QThread::msleep(INPUT_STEP_MS);
    injector.ButtonUp(1);
    const std::int64_t released = MonotonicNanoseconds();
    injector.Sync();
    return released;
}

// Ctrl+Shift+F10, typed a key at a time; a hotkey acts on the press of its last key, so the
// returned CLOCK_MONOTONIC time is that of the F10 press: the moment it has been sent to the
// server. The injector first looks the key code up in the keyboard map, a round trip of its own
// that is no part of the program's answer.
std::int64_t PressStartStopHotkey(Native::Testing::XTestInjector& injector)
{
    for (const std::uint32_t modifier : {XK_Control_L, XK_Shift_L})
    {
        injector.KeyDown(modifier);
        injector.Sync();
        QThread::msleep(INPUT_STEP_MS);
    }
    injector.KeyDown(XK_F10);
    const std::int64_t pressed = MonotonicNanoseconds();
    injector.Sync();
    QThread::msleep(INPUT_STEP_MS);
    for (const std::uint32_t key : {XK_F10, XK_Shift_L, XK_Control_L})
        injector.KeyUp(key);
    injector.Sync();
    return pressed;
}

std::int64_t WallClockAheadOfMonotonic()
{
    timespec wall{};
    timespec monotonic{};
    clock_gettime(CLOCK_REALTIME, &wall);
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    return (wall.tv_sec - monotonic.tv_sec) * 1000000000LL + (wall.tv_nsec - monotonic.tv_nsec);
}

// Where the time went, from the program's log.
void NoteStages(const QString& log, std::int64_t started, std::int64_t stopped, Measurement& measurement)
{
    const std::int64_t initializing = LoggedAt(log, "CaptureController::Initialize(");
    const std::int64_t prepared = LoggedAt(log, "] Capture settings:");
    const std::int64_t engineStart = LoggedAt(log, "CaptureController::StartCapture()");
    const std::int64_t stopping = LoggedAt(log, "CaptureController::StopCapture(");
    Stages& stages = measurement.stages;
    stages.toInitialize = Milliseconds(started, initializing);
    stages.initialize = Milliseconds(initializing, prepared);
    stages.engineTimer = Milliseconds(prepared, engineStart);
    stages.engineToFirstFrame = Milliseconds(engineStart, measurement.firstShown);
    stages.toStopCapture = Milliseconds(stopped, stopping);
    stages.stopCaptureToClose = Milliseconds(stopping, measurement.closed);
}

QString RecordedFile(const QString& folder)
{
    QDirIterator files(folder, {"*.mkv"}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// Drags out the area until the configuring panel's start button shows; its centre.
std::optional<QPoint> SelectArea(Lumetra::Testing::UserInput& input, const QRect& area)
{
    for (int attempt = 0; attempt < SELECTION_ATTEMPTS; ++attempt)
    {
        input.Drag(area.topLeft(), area.bottomRight()); // the selection holds both corners
        if (const auto start = WaitForRedButton({}, area, PANEL_TIMEOUT_MS / SELECTION_ATTEMPTS))
            return start;
    }
    return std::nullopt;
}
}

const char* TriggerName(Trigger trigger)
{
    return trigger == Trigger::Click ? "click" : "hotkey";
}

Measurement RecordWithProgram(const ProgramSetup& setup, Trigger trigger,
                              const Lumetra::Testing::MovingContent& content, double stopPhaseMs)
{
    Measurement measurement;
    ProgramUnderTest program(setup.programPath);
    const QString results = program.Path("results");
    QDir().mkpath(results);
    if (!program.IsValid() || !program.SeedSettings(setup.settingsText(results)))
    {
        measurement.note = "the private home could not be made";
        return measurement;
    }
    const CloseWatcher watcher(results.toStdString());
    Lumetra::Testing::UserInput input;
    Native::Testing::XTestInjector injector;
    if (!program.Start({"--activate-preset=Capture-MainConfiguration"}))
    {
        measurement.note = "the program did not start";
        return measurement;
    }
    // The area selector comes up soon after the event loop starts; a drag before it falls on the
    // desktop, so the drag is repeated until the configuring panel shows.
    if (!program.WaitForLog("Enter to main application loop", PROGRAM_START_TIMEOUT_MS))
    {
        measurement.note = "the program never reached its event loop";
        return measurement;
    }
    const std::optional<QPoint> startButton = SelectArea(input, setup.area);
    if (!startButton)
    {
        measurement.note = "no configuring panel with a start button after dragging out the area";
        return measurement;
    }

    const std::int64_t started =
        trigger == Trigger::Click ? ClickAt(injector, *startButton) : PressStartStopHotkey(injector);
    if (!program.WaitForLog("recording started", RECORDING_START_TIMEOUT_MS)
        || !program.WaitForLog("the recording can be stopped", RECORDING_START_TIMEOUT_MS))
    {
        measurement.note = "the recording did not start";
        return measurement;
    }
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(setup.recordMs + stopPhaseMs));

    std::int64_t stopped = 0;
    if (trigger == Trigger::Click)
    {
        const QRect panel = Lumetra::Testing::ShownWindow("CaptureControlPanel");
        const std::optional<QPoint> stopButton = WaitForRedButton(panel, setup.area, PANEL_TIMEOUT_MS);
        if (panel.isNull() || !stopButton)
        {
            measurement.note = "no control panel with a stop button";
            return measurement;
        }
        stopped = ClickAt(injector, *stopButton);
    }
    else
        stopped = PressStartStopHotkey(injector);
    MeasureFinalClose(watcher, stopped, measurement);
    const QString file = RecordedFile(results);
    if (file.isEmpty())
        measurement.note += (measurement.note.empty() ? "" : "; ") + std::string("no recording in the results folder");
    else
    {
        MeasureFirstFrame(file.toStdString(), content, started, measurement);
        if (!setup.keepFolder.isEmpty())
            QFile::copy(file, QDir(setup.keepFolder).filePath(QString("program-%1-%2.mkv")
                                                                  .arg(TriggerName(trigger))
                                                                  .arg(MonotonicNanoseconds())));
    }
    NoteStages(program.Log(), started, stopped, measurement);
    if (!setup.keepFolder.isEmpty())
    {
        // The program's log beside its recording, with the moments the benchmark pressed.
        QFile log(QDir(setup.keepFolder).filePath(QString("program-%1-%2.log").arg(TriggerName(trigger)).arg(started)));
        if (log.open(QIODevice::WriteOnly))
            log.write(QString("start pressed at %1 ns, stop pressed at %2 ns (CLOCK_MONOTONIC; the log's wall clock "
                              "is %3 ns ahead)\n")
                          .arg(started)
                          .arg(stopped)
                          .arg(WallClockAheadOfMonotonic())
                          .toUtf8()
                      + program.Log().toUtf8());
    }
    program.Terminate();
    return measurement;
}
}
