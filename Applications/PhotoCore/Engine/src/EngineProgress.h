#pragma once

// The engine between the work it starts on its threads and the application's progress
// controller. Towards the work it is a progress controller: reports go on to the outer controller
// and the work asks it whether to stop. Towards the outer controller it is an observer that
// receives the user's stop. It also holds the completion handshake: the controlling thread of a
// run waits for one completion value, which the work (finished, failed) or the user (stopped)
// delivers; whichever comes first wins, later ones are dropped.

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/IProgressController.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <future>
#include <mutex>

namespace Korvel::PhotoCore
{
class EngineProgress final : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                             public RefCounted<Core::IProgressController>,
                             private Core::IProgressObserver
{
public:
    using NotifyEvent = Core::IProgressController::NotifyEvent;
    using ControllerPtr = boost::intrusive_ptr<Core::IProgressController>;

    EngineProgress();
    ~EngineProgress() override;
    EngineProgress(const EngineProgress&) = delete;
    EngineProgress& operator=(const EngineProgress&) = delete;

    // The process-wide controller that ignores everything.
    static const ControllerPtr& Stub();

    // Null means the stub.
    void SetProgressController(const ControllerPtr& controller);
    void EnableProgressController(bool enable);
    // Called by the engine's own threads; these reach the outer controller unfiltered.
    void NotifyOuter(NotifyEvent event) const;
    // Stops listening to every controller; the engine calls it before it goes away.
    void Detach();

    // The work's side.
    void Notify(NotifyEvent event) override;
    void SetMaximum(long long maximum) override;
    void SetProgress(long long progress) override;
    void IncProgress(long long step) override;
    bool CheckForStop() const override;

    void RequestStop() { m_stopRequested.store(true); }
    void ClearStop() { m_stopRequested.store(false); }

    // Delivers the value to the waiting controlling thread, when one waits and got nothing yet.
    void SetStopPromise(NotifyEvent event);
    // Blocks until a completion value arrives. One wait at a time.
    NotifyEvent WaitForProcessImpl();
    // Makes the next wait's promise now, so that a value delivered before the wait starts counts.
    void PrepareWait();

private:
    void StopRequested() override;
    ControllerPtr Current() const;

    mutable std::mutex m_controllerMutex;
    ControllerPtr m_progressController;
    ControllerPtr m_suspendedProgressController;
    std::atomic<bool> m_stopRequested{false};
    std::mutex m_stopMutex;
    std::unique_ptr<std::promise<NotifyEvent>> m_stopPromise;
    bool m_stopPromiseSet = false;
};
}
