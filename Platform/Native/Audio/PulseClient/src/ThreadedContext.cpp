#include "PulseClient/ThreadedContext.h"

#include "PulseClient/FailedConnection.h"

#include <glog/logging.h>

#include <atomic>
#include <stdexcept>

namespace Native::Pulse
{
void Completion::Finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
    m_finished.notify_all();
}

bool Completion::IsFinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

bool Completion::WaitUntil(Clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_finished.wait_until(lock, deadline, [this] { return m_done; });
}

MainLoopLock::MainLoopLock(pa_threaded_mainloop* mainLoop)
    : m_mainLoop(mainLoop)
{
    pa_threaded_mainloop_lock(m_mainLoop);
}

MainLoopLock::~MainLoopLock()
{
    pa_threaded_mainloop_unlock(m_mainLoop);
}

struct ThreadedContext::Impl
{
    std::string clientName;
    std::string server;
    pa_threaded_mainloop* mainLoop = nullptr;
    pa_context* context = nullptr; // guarded by the main-loop lock
    std::unique_ptr<FailedConnection> failure; // guarded by the main-loop lock

    std::mutex stateMutex;
    std::condition_variable stateChanged;
    std::function<void(pa_context*)> onReady; // guarded by the main-loop lock

    static void OnStateChanged(pa_context* context, void* userData)
    {
        auto* impl = static_cast<Impl*>(userData);
        if (pa_context_get_state(context) == PA_CONTEXT_READY && impl->onReady)
            impl->onReady(context);
        std::lock_guard<std::mutex> lock(impl->stateMutex);
        impl->stateChanged.notify_all();
    }

    // Under the main-loop lock.
    void DropContext()
    {
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // Under the main-loop lock: a context that is connecting or ready, or null.
    pa_context* UsableContext()
    {
        if (context)
        {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                DropContext();
        }
        if (context)
            return context;
        context = pa_context_new(pa_threaded_mainloop_get_api(mainLoop), clientName.c_str());
        if (!context)
            return nullptr;
        pa_context_set_state_callback(context, &Impl::OnStateChanged, this);
        if (pa_context_connect(context, server.empty() ? nullptr : server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        {
            DropContext();
            return nullptr;
        }
        return context;
    }
};

ThreadedContext::ThreadedContext(std::string clientName, std::string server, std::chrono::milliseconds keepFailureFor,
                                 std::function<Clock::time_point()> now)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->clientName = std::move(clientName);
    m_impl->server = std::move(server);
    m_impl->failure = std::make_unique<FailedConnection>(m_impl->server, keepFailureFor, std::move(now));
    m_impl->mainLoop = pa_threaded_mainloop_new();
    if (!m_impl->mainLoop || pa_threaded_mainloop_start(m_impl->mainLoop) < 0)
    {
        if (m_impl->mainLoop)
            pa_threaded_mainloop_free(m_impl->mainLoop);
        throw std::runtime_error("Cannot start the PulseAudio main loop");
    }
}

ThreadedContext::~ThreadedContext()
{
    {
        MainLoopLock lock(m_impl->mainLoop);
        m_impl->onReady = nullptr;
        m_impl->DropContext();
    }
    pa_threaded_mainloop_stop(m_impl->mainLoop);
    pa_threaded_mainloop_free(m_impl->mainLoop);
}

bool ThreadedContext::Connect(Clock::time_point deadline)
{
    for (;;)
    {
        {
            MainLoopLock lock(m_impl->mainLoop);
            if (!m_impl->context && m_impl->failure->StillHolds())
                return false;
            pa_context* context = m_impl->UsableContext();
            if (!context)
            {
                m_impl->failure->Remember();
                return false;
            }
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY)
            {
                m_impl->failure->Forget();
                return true;
            }
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
            {
                m_impl->DropContext();
                m_impl->failure->Remember();
                return false;
            }
        }
        std::unique_lock<std::mutex> stateLock(m_impl->stateMutex);
        if (Clock::now() >= deadline)
            return false;
        // Woken by every state change; re-checked under the main-loop lock above.
        m_impl->stateChanged.wait_until(stateLock, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
    }
}

pa_threaded_mainloop* ThreadedContext::MainLoop() const
{
    return m_impl->mainLoop;
}

pa_context* ThreadedContext::Context() const
{
    return m_impl->context;
}

bool ThreadedContext::IsReadyLocked() const
{
    return m_impl->context && pa_context_get_state(m_impl->context) == PA_CONTEXT_READY;
}

bool ThreadedContext::Request(Clock::time_point deadline, Completion& completion,
                              const std::function<pa_operation*(pa_context*)>& issue)
{
    if (!Connect(deadline))
        return false;
    pa_operation* operation = nullptr;
    {
        MainLoopLock lock(m_impl->mainLoop);
        if (!IsReadyLocked())
            return false;
        operation = issue(m_impl->context);
        if (!operation)
            return false;
    }
    const bool finished = completion.WaitUntil(deadline);
    MainLoopLock lock(m_impl->mainLoop);
    if (!finished && !completion.IsFinished())
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return completion.IsFinished();
}

void ThreadedContext::SetOnReady(std::function<void(pa_context*)> onReady)
{
    MainLoopLock lock(m_impl->mainLoop);
    m_impl->onReady = std::move(onReady);
}

std::string PropertyText(const pa_proplist* properties, const char* key)
{
    if (!properties)
        return {};
    const char* value = pa_proplist_gets(properties, key);
    return value ? std::string(value) : std::string();
}
} // namespace Native::Pulse
