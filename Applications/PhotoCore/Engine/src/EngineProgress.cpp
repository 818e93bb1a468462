/*
 * Relays progress calls from the work to the current outer controller and turns results and stops
 * into one completion value. The current controller is never null, as the stub stands in, and each
 * swap moves the observer registration under m_controllerMutex. The completion promise has its own
 * mutex, so waiting for a run does not block a swap.
 */
#include "EngineProgress.h"

#include <Korvel/Core/ProgressControllerStub.h>

namespace Korvel::PhotoCore
{
EngineProgress::EngineProgress() : m_progressController(Stub())
{
}

EngineProgress::~EngineProgress()
{
    Detach();
}

const EngineProgress::ControllerPtr& EngineProgress::Stub()
{
    static const ControllerPtr stub(new Core::ProgressControllerStub);
    return stub;
}

void EngineProgress::Detach()
{
    std::lock_guard<std::mutex> lock(m_controllerMutex);
    if (m_progressController)
        m_progressController->UnregisterEventHandler(this);
    if (m_suspendedProgressController)
        m_suspendedProgressController->UnregisterEventHandler(this);
}

void EngineProgress::SetProgressController(const ControllerPtr& controller)
{
    const ControllerPtr next = controller ? controller : Stub();
    std::lock_guard<std::mutex> lock(m_controllerMutex);
    m_progressController->UnregisterEventHandler(this);
    m_progressController = next;
    m_progressController->RegisterEventHandler(this);
}

void EngineProgress::EnableProgressController(bool enable)
{
    if (enable)
    {
        // SetProgressController locks the same non-recursive mutex, so the pointer is copied out
        // and the lock released first.
        ControllerPtr suspended;
        {
            std::lock_guard<std::mutex> lock(m_controllerMutex);
            suspended = m_suspendedProgressController;
        }
        if (suspended)
            SetProgressController(suspended);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_controllerMutex);
        // A second disable finds the stub in place and returns; otherwise the stub would overwrite
        // the controller kept for enabling again.
        if (m_progressController == Stub())
            return;
        m_suspendedProgressController = m_progressController;
    }
    SetProgressController(Stub());
}

EngineProgress::ControllerPtr EngineProgress::Current() const
{
    // The returned copy holds a reference, so callers use the controller without the lock even if
    // it is swapped meanwhile.
    std::lock_guard<std::mutex> lock(m_controllerMutex);
    return m_progressController;
}

void EngineProgress::NotifyOuter(NotifyEvent event) const
{
    Current()->Notify(event);
}

void EngineProgress::Notify(NotifyEvent event)
{
    if (event == NotifyEvent::NotifyStopped || event == NotifyEvent::NotifyFailed)
        Current()->Notify(event);
}

void EngineProgress::SetMaximum(long long maximum)
{
    Current()->SetMaximum(maximum);
}

void EngineProgress::SetProgress(long long progress)
{
    Current()->SetProgress(progress);
}

void EngineProgress::IncProgress(long long step)
{
    Current()->IncProgress(step);
}

bool EngineProgress::CheckForStop() const
{
    return m_stopRequested.load();
}

void EngineProgress::StopRequested()
{
    SetStopPromise(NotifyEvent::NotifyStopped);
}

void EngineProgress::PrepareWait()
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    m_stopPromise = std::make_unique<std::promise<NotifyEvent>>();
    m_stopPromiseSet = false;
}

void EngineProgress::SetStopPromise(NotifyEvent event)
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    // A second set_value would throw std::future_error: when a finish arrives and then a stop, the
    // waiter gets the finish.
    if (!m_stopPromise || m_stopPromiseSet)
        return;
    m_stopPromise->set_value(event);
    m_stopPromiseSet = true;
}

EngineProgress::NotifyEvent EngineProgress::WaitForProcessImpl()
{
    std::future<NotifyEvent> result;
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        if (!m_stopPromise)
        {
            m_stopPromise = std::make_unique<std::promise<NotifyEvent>>();
            m_stopPromiseSet = false;
        }
        // Taken under the lock but awaited outside it, because SetStopPromise needs m_stopMutex to
        // deliver.
        result = m_stopPromise->get_future();
    }
    const NotifyEvent event = result.get();
    // SetStopPromise holds this mutex until it is done with the promise, so locking here keeps the
    // reset from destroying it in use.
    std::lock_guard<std::mutex> lock(m_stopMutex);
    m_stopPromise.reset();
    return event;
}
}
