#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace Korvel::Util
{
class FunctorExecutionForwarder;

// Runs jobs on worker threads and their completions on the thread that made the service (the GUI
// thread). Destroying the service asks running jobs to stop, waits for them and drops every
// completion that has not run yet, so a completion never outlives the object that owns the service.
class AsyncService
{
public:
    // What a running job may ask its service.
    class Reporter
    {
    public:
        // True once the service is being destroyed: a long job may stop early.
        bool IsCancelled() const { return m_cancelled.load(); }

    private:
        friend class AsyncService;
        std::atomic<bool> m_cancelled{false};
    };

    using Job = std::function<void(Reporter*)>;

    class Task
    {
    public:
        // Runs on the service's thread after the job, unless the service is destroyed first.
        std::function<void()> completion;

    private:
        friend class AsyncService;
        explicit Task(Job job) : m_job(std::move(job)) {}
        Job m_job;
        bool m_started = false;
    };

    AsyncService();
    ~AsyncService();

    AsyncService(const AsyncService&) = delete;
    AsyncService& operator=(const AsyncService&) = delete;

    // Queues a job; nothing runs until run() is called with the returned task.
    std::shared_ptr<Task> post(Job job);
    // Starts the task's job on a worker thread. A task runs at most once; a task of another
    // service, or one already started, is refused with std::logic_error.
    void run(const std::shared_ptr<Task>& task);

private:
    std::unique_ptr<FunctorExecutionForwarder> m_forwarder;
    Reporter m_reporter;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Task>> m_posted;
    // QThreads, so that Qt objects a job makes (timers of the font database, say) work there.
    std::vector<std::unique_ptr<QThread>> m_workers;
};
}
