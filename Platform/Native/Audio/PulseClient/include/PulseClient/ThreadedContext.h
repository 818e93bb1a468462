#pragma once

// A PulseAudio client context on a threaded main loop of its own, with synchronous requests
// that end at a deadline. Shared by the platform's Pulse clients; not a public interface.

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Native::Pulse
{
using Clock = std::chrono::steady_clock;

// The end of one asynchronous request, reported from the main-loop thread.
class Completion
{
public:
    void Finish();
    bool IsFinished() const;
    // True when finished before the deadline.
    bool WaitUntil(Clock::time_point deadline);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
};

// Holds the main-loop lock for its lifetime. Callbacks of the context and its streams run with
// this lock held; never wait for them while holding it.
class MainLoopLock
{
public:
    explicit MainLoopLock(pa_threaded_mainloop* mainLoop);
    ~MainLoopLock();
    MainLoopLock(const MainLoopLock&) = delete;
    MainLoopLock& operator=(const MainLoopLock&) = delete;

private:
    pa_threaded_mainloop* m_mainLoop;
};

class ThreadedContext
{
public:
    // `server` empty: the default server. The main loop runs from construction on. A connection
    // that failed is not tried again for `keepFailureFor` (zero: at every question) unless one of
    // the server's sockets appears or changes meanwhile (see FailedConnection).
    ThreadedContext(std::string clientName, std::string server,
                    std::chrono::milliseconds keepFailureFor = std::chrono::milliseconds::zero(),
                    std::function<Clock::time_point()> now = &Clock::now);
    ~ThreadedContext();
    ThreadedContext(const ThreadedContext&) = delete;
    ThreadedContext& operator=(const ThreadedContext&) = delete;

    // Connects when not connected (again after a failure, unless that failure still holds);
    // false when the context is not ready by the deadline. Never spawns a server.
    bool Connect(Clock::time_point deadline);

    pa_threaded_mainloop* MainLoop() const;
    // The current context; valid while the main-loop lock is held. Null before the first Connect.
    pa_context* Context() const;
    // Under the main-loop lock.
    bool IsReadyLocked() const;

    // Connects, then issues a request under the main-loop lock; the request's callback calls
    // completion.Finish(). Waits for the completion until the deadline and cancels a request
    // that is late, after which its callback is never called. False when not connected, when
    // the request could not be issued (`issue` returned null) or when it came too late.
    bool Request(Clock::time_point deadline, Completion& completion,
                 const std::function<pa_operation*(pa_context*)>& issue);

    // Called on the main-loop thread whenever a new context becomes ready (subscriptions are
    // renewed there).
    void SetOnReady(std::function<void(pa_context*)> onReady);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Text of a property of a Pulse property list; empty when absent.
std::string PropertyText(const pa_proplist* properties, const char* key);
} // namespace Native::Pulse
