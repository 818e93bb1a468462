#pragma once

#include "Capture/ICaptureController.h"
#include "Capture/ICaptureGraphBuilder.h"

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Time/IChronometer.h"

#include <memory>

namespace Korvel::Rv
{
// Runs one recording at a time: checks the output folder and the inputs, has a graph builder
// turn them into capture sources and stream processors, starts, pauses, resumes and stops them
// with the recording's clock, tells its observers before and after every change and turns errors
// that the stream processors report into OnCaptureError notifications.
//
// Threads: the commands come from one thread (the GUI thread). Start, pause, resume, stop and
// IsCapturing/IsPaused run under the controller's lock, which is held while the observers are
// told; an observer that calls a command of the same controller from a notification gets a
// std::logic_error instead of a deadlock, so observers post such work to the GUI thread.
// OnCaptureError reaches observers on a stream processor's thread without the lock.
//
// A recording never fails silently: an input that has delivered nothing a few seconds into the
// recording is reported as a read error naming it (on the watchdog's thread, like a processor's
// error), and StopCapture throws a WriteException when an output file is missing or empty after
// the writers closed it (after AfterCaptureStopped; the controller is idle again).
class CaptureController : public virtual ICaptureControllerEx
{
public:
    CaptureController(const std::shared_ptr<Korvel::Time::IChronometer>& chronometer,
                      const std::shared_ptr<ICaptureGraphBuilderFactory>& graphBuilderFactory,
                      const std::shared_ptr<ICaptureOverlayManager>& overlayManager);
    ~CaptureController() override;

    void RegisterEventHandler(ICaptureControllerObserver* observer) override;
    void UnregisterEventHandler(ICaptureControllerObserver* observer) override;

    bool IsCapturing() const override;
    bool IsPaused() const override;
    std::chrono::microseconds GetCaptureDuration() const override;
    double GetAudioLevel(const Provider& provider) const override;

    void StartCapture() override;
    void PauseCapture(CapturePauseReason reason) override;
    void ResumeCapture() override;
    void StopCapture(CaptureStopReason reason) override;
    void ChangeAudioLevel(const Provider& provider, double level) override;

    void Initialize(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                    const std::vector<Provider>& inputs, CaptureMode mode) override;
    // Stops and releases the sources and processors and forgets the recording. Takes the lock
    // unless the calling thread holds it already (StopCapture runs it that way).
    void Cleanup() override;
    void SetCaptureSourceInfoProvider(const std::shared_ptr<ICaptureSourceInfoProvider>& provider) override;
    CaptureSourceRegistry& GetCaptureSourceRegistry() override;

    std::string GetCaptureSourceName(const Provider& provider) const override;

    // The recording's clock (for the graph and its sources).
    std::shared_ptr<ICaptureClock> GetCaptureClock() const;

    // How long a recording runs (paused time left out) before an input that has delivered
    // nothing is reported to the observers as a read error naming it; 5 s unless set. Takes
    // effect at the next StartCapture.
    void SetFirstDeliveryLimit(std::chrono::milliseconds limit);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
