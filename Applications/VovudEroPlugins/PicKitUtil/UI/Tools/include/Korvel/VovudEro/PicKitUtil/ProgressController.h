#pragma once

#include <Korvel/VovudEro/PicKitUtil/IProgressBar.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/IProgressController.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/RefCount.h>

#include <atomic>
#include <functional>

namespace Korvel::Util
{
class FunctorExecutionForwarder;
}

namespace Korvel::VovudEro
{
// Connects a long operation that reports progress (often from a worker thread) to a progress bar:
// whole percentages, the bar only called when something visible changes and always on the thread
// that created the controller, and a stop flag the interface sets and the operation polls.
// The bar is not owned and must outlive the controller and the calls still queued for it.
class ProgressController : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                           public RefCounted<Core::IProgressController>
{
public:
    enum ShowFlagValue : int
    {
        Started = 1,
        MaximumSet = 2,
    };

    explicit ProgressController(IProgressBar* bar);
    ~ProgressController() override;

    // NotifyStarted begins an operation; any other event ends it. Either way the stop flag,
    // the maximum and the progress start again.
    void Notify(NotifyEvent event) override;
    void SetMaximum(long long maximum) override;
    void SetProgress(long long progress) override;
    void IncProgress(long long delta) override;
    bool CheckForStop() const override;

    // The interface asks the operation to stop (or to go on); observers are told the value.
    void SetStop(bool stop);

private:
    void CheckForExec(ShowFlagValue value);
    void UpdateProgressValue();
    void ChangeStop(bool stop);
    // Runs the call on the bar later, on the controller's creating thread.
    void ForwardToBar(std::function<void(IProgressBar&)> call);

    // Lives on the creating thread and is deleted there, after the calls already queued on it.
    Util::FunctorExecutionForwarder* m_forwarder;
    IProgressBar* m_bar;
    std::atomic<bool> m_stop{false};
    long long m_maximum = 100;
    long long m_progress = 0;
    int m_lastPercent = 0;
    int m_showFlags = 0;
};
}
