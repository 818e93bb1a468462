#include "SingleShotTimer.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <utility>

namespace Korvel::Time::Qt::Detail
{
struct SingleShotTimer::State
{
    QTimer* timer = nullptr;
    TimeLeft timeLeft;
    ITimer::Completion completion;
    std::atomic<bool> pending{false};
    int dispatching = 0;
};

namespace
{
int MillisecondsRoundedUp(std::chrono::microseconds left)
{
    if (left.count() <= 0)
        return 0;
    const long long milliseconds = (left.count() + 999) / 1000;
    return static_cast<int>(std::min<long long>(milliseconds, INT_MAX));
}

bool OnOwningThread(const QTimer* timer)
{
    return QThread::currentThread() == timer->thread();
}
}

namespace
{
template <class StatePtr>
void Finish(const StatePtr& state, ITimer::FinishReason reason)
{
    ITimer::Completion completion = std::move(state->completion);
    state->completion = nullptr;
    state->timeLeft = nullptr;
    state->pending = false;
    if (!completion)
        return;
    ++state->dispatching;
    struct Leave
    {
        int& counter;
        ~Leave() { --counter; }
    } leave{state->dispatching};
    completion(reason);
}

template <class StatePtr>
void StopHere(const StatePtr& state)
{
    if (!state->pending)
        return;
    state->timer->stop();
    Finish(state, ITimer::Stopped);
}

template <class StatePtr>
void StartHere(const StatePtr& state, SingleShotTimer::TimeLeft timeLeft, ITimer::Completion completion)
{
    StopHere(state);
    state->timeLeft = std::move(timeLeft);
    state->completion = std::move(completion);
    state->pending = true;
    state->timer->start(MillisecondsRoundedUp(state->timeLeft()));
}

template <class StatePtr>
void OnTimeout(const StatePtr& state)
{
    if (!state->pending)
        return;
    const std::chrono::microseconds left = state->timeLeft();
    if (left.count() > 0)
    {
        state->timer->start(std::max(1, MillisecondsRoundedUp(left)));
        return;
    }
    try
    {
        Finish(state, ITimer::Elapsed);
    }
    catch (const std::exception& error)
    {
        // Nothing above the event loop could handle it; keep the loop alive.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "completion failed: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "completion failed with an unknown exception";
    }
}
}

SingleShotTimer::SingleShotTimer()
    : m_state(std::make_shared<State>())
{
    m_state->timer = new QTimer;
    m_state->timer->setSingleShot(true);
    m_state->timer->setTimerType(::Qt::PreciseTimer);
    std::weak_ptr<State> weak = m_state;
    QObject::connect(m_state->timer, &QTimer::timeout, m_state->timer, [weak] {
        if (auto state = weak.lock())
            OnTimeout(state);
    });
}

SingleShotTimer::~SingleShotTimer()
{
    // A pending completion is dropped: its owner is going away.
    QTimer* timer = m_state->timer;
    m_state->pending = false;
    m_state->completion = nullptr;
    m_state->timeLeft = nullptr;
    if (!OnOwningThread(timer))
    {
        // A QTimer is stopped and deleted only by its own thread.
        QMetaObject::invokeMethod(timer, [timer] { timer->stop(); }, ::Qt::QueuedConnection);
        timer->deleteLater();
        return;
    }
    timer->stop();
    if (m_state->dispatching > 0)
        timer->deleteLater();  // destroyed from inside its own completion: still in its signal
    else
        delete timer;
}

void SingleShotTimer::Start(TimeLeft timeLeft, ITimer::Completion completion)
{
    if (OnOwningThread(m_state->timer))
    {
        // A local reference keeps the state alive should a completion destroy this object.
        const std::shared_ptr<State> state = m_state;
        StartHere(state, std::move(timeLeft), std::move(completion));
        return;
    }
    std::weak_ptr<State> weak = m_state;
    QMetaObject::invokeMethod(
        m_state->timer,
        [weak, timeLeft = std::move(timeLeft), completion = std::move(completion)]() mutable {
            if (auto state = weak.lock())
                StartHere(state, std::move(timeLeft), std::move(completion));
        },
        ::Qt::QueuedConnection);
}

void SingleShotTimer::Stop()
{
    if (OnOwningThread(m_state->timer))
    {
        const std::shared_ptr<State> state = m_state;
        StopHere(state);
        return;
    }
    std::weak_ptr<State> weak = m_state;
    QMetaObject::invokeMethod(
        m_state->timer,
        [weak] {
            if (auto state = weak.lock())
                StopHere(state);
        },
        ::Qt::QueuedConnection);
}

bool SingleShotTimer::IsActive() const
{
    return m_state->pending;
}
}
