#pragma once

#include "Capture/ICaptureController.h"

#include <atomic>
#include <memory>

namespace Korvel::Rv
{
class IScheduler;
}

namespace Korvel::Rv::Module::Capturing
{
// Tells the record scheduler when a recording's engine starts and when the recording ends
// (stopped, or broken by an error). Registered with the capture controller for its whole life.
// The controller reports on the GUI thread or on its own threads; the scheduler hears it on the
// GUI thread. A recording that has not reported its end when the observer goes (the state
// stops it as it leaves) is told ended then.
class SchedulerCaptureObserver : public ICaptureControllerObserver
{
public:
    SchedulerCaptureObserver(const std::shared_ptr<ICaptureControllerEx>& controller,
                             const std::shared_ptr<IScheduler>& scheduler);
    ~SchedulerCaptureObserver() override;

    SchedulerCaptureObserver(const SchedulerCaptureObserver&) = delete;
    SchedulerCaptureObserver& operator=(const SchedulerCaptureObserver&) = delete;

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
    void AfterCaptureStarted(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                             const std::vector<Provider>& inputs) override;
    void AfterCapturePaused(CapturePauseReason) override {}
    void AfterCaptureResumed() override {}
    void AfterCaptureStopped(const std::shared_ptr<IProject>& project) override;
    void OnCaptureError(const std::exception_ptr& error) override;

private:
    void ToScheduler(void (IScheduler::*entry)());

    std::shared_ptr<ICaptureControllerEx> m_controller;
    std::shared_ptr<IScheduler> m_scheduler;
    // A start was reported and no end yet.
    std::atomic<bool> m_started{false};
};
}
