#pragma once

#include "States/CapturingServices.h"

#include <QObject>

#include <memory>

namespace Korvel::Rv
{
class IProject;
}

namespace Korvel::Rv::Module::Capturing
{
class CapturingMenuSet;
class IHandler;
class Preset;

// One recording from its start to its stop: takes a Record preset, runs the pre-start checks
// and preparations, initialises the capture engine, starts it and stops, pauses, resumes or
// cancels it on the user's request or on the engine's events. A state serves one recording;
// the module makes a new one for the next. GUI thread.
class Capturing : public QObject
{
    Q_OBJECT
public:
    Capturing(const CapturingServices& services, bool startedByEditor);
    // With its menus made beforehand (see Factory::CreateCapturingMenus).
    Capturing(const CapturingServices& services, bool startedByEditor, std::unique_ptr<CapturingMenuSet> menus);
    ~Capturing() override;

    void SetHandler(IHandler* handler);
    // False when a recording has already been started by this state, or when the start failed
    // (CapturingFailed has then been emitted).
    bool ActivatePreset(const Preset& preset);
    void StopCapture();
    bool IsRecording() const;
    // True from a preset's arrival until the attempt to start has failed or the recording ends.
    bool IsStarting() const;
    // Stops and keeps a running recording, drops a prepared one and lets everything go; the
    // state does nothing more afterwards and may be deleted later. A stop that fails is told to
    // the user in an alert at the end (a nested event loop).
    void Shutdown();

signals:
    void CancelCaptureRequested();
    void CaptureStoppedSuccessfully(const std::shared_ptr<IProject>& project);
    // The recording stopped but left nothing to edit (an engine failure before any frame).
    void CaptureStoppedWithoutResult();
    void CapturingFailed();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
