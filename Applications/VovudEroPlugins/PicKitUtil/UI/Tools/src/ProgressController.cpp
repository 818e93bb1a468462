#include "Korvel/VovudEro/PicKitUtil/ProgressController.h"

#include <Korvel/Util/FunctorExecutionForwarder.h>

namespace Korvel::VovudEro
{
ProgressController::ProgressController(IProgressBar* bar)
    : m_forwarder(new Util::FunctorExecutionForwarder)
    , m_bar(bar)
{
}

ProgressController::~ProgressController()
{
    // The last reference may go on a worker: the forwarder must not die there, and the calls it
    // holds (a final Hide above all) must still reach the bar. deleteLater is queued behind them
    // on the forwarder's own thread.
    m_forwarder->deleteLater();
}

void ProgressController::Notify(NotifyEvent event)
{
    ChangeStop(false);
    m_maximum = 100;
    m_progress = 0;
    if (event == NotifyStarted)
    {
        CheckForExec(Started);
        return;
    }
    ForwardToBar([](IProgressBar& bar) { bar.Hide(); });
    m_showFlags &= ~Started;
}

void ProgressController::SetMaximum(long long maximum)
{
    m_maximum = maximum;
    CheckForExec(MaximumSet);
}

void ProgressController::SetProgress(long long progress)
{
    m_progress = progress;
    UpdateProgressValue();
}

void ProgressController::IncProgress(long long delta)
{
    m_progress += delta;
    UpdateProgressValue();
}

bool ProgressController::CheckForStop() const
{
    return m_stop.load();
}

void ProgressController::SetStop(bool stop)
{
    ChangeStop(stop);
}

void ProgressController::CheckForExec(ShowFlagValue value)
{
    m_showFlags |= value;
    if ((m_showFlags & (Started | MaximumSet)) != (Started | MaximumSet))
        return;
    UpdateProgressValue();
    ForwardToBar([](IProgressBar& bar) { bar.Show(); });
    m_showFlags = 0;
}

void ProgressController::UpdateProgressValue()
{
    // An operation without a range has made no measurable progress.
    const int percent = m_maximum == 0 ? 0 : static_cast<int>(m_progress * 100.0 / m_maximum + 0.5);
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    ForwardToBar([percent](IProgressBar& bar) { bar.SetValue(percent); });
}

void ProgressController::ChangeStop(bool stop)
{
    m_stop.exchange(stop);
    PerformAll(&Core::IProgressObserver::Stop, stop);
}

void ProgressController::ForwardToBar(std::function<void(IProgressBar&)> call)
{
    // The queued call holds the bar, never the controller, which may be gone when it runs.
    m_forwarder->Forward([bar = m_bar, call = std::move(call)] { call(*bar); });
}
}
