/*
 * Runs each job on a thread of its own: post() only stores the task, and run() takes it off the
 * list and starts its worker. The completion goes through the forwarder to the thread that one
 * lives on, also after a job that threw a std::exception, but not after cancellation.
 */
#include <Korvel/Util/AsyncService.h>

#include <Korvel/Util/FunctorExecutionForwarder.h>

#include <QThread>

#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Korvel::Util
{
AsyncService::AsyncService() : m_forwarder(std::make_unique<FunctorExecutionForwarder>()) {}

AsyncService::~AsyncService()
{
    // Cancelling first lets a job that polls the reporter end early. The waits must come before
    // the forwarder is reset, because workers hold raw pointers to it and to the reporter.
    m_reporter.m_cancelled = true;
    for (auto& worker : m_workers)
        worker->wait();
    // Completions still queued on the forwarder go with it.
    m_forwarder.reset();
}

std::shared_ptr<AsyncService::Task> AsyncService::post(Job job)
{
    std::shared_ptr<Task> task(new Task(std::move(job)));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.push_back(task);
    return task;
}

void AsyncService::run(const std::shared_ptr<Task>& task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = std::find(m_posted.begin(), m_posted.end(), task);
        if (!task || found == m_posted.end())
            throw std::logic_error("The task does not belong to this service.");
        if (task->m_started)
            throw std::logic_error("The task has already been started.");
        task->m_started = true;
        m_posted.erase(found);
    }
    FunctorExecutionForwarder* forwarder = m_forwarder.get();
    Reporter* reporter = &m_reporter;
    // The captured task keeps job and completion alive.
    std::unique_ptr<QThread> worker(QThread::create([task, forwarder, reporter] {
        try
        {
            task->m_job(reporter);
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << "Background job failed: " << error.what();
        }
        if (task->completion && !reporter->IsCancelled())
            forwarder->Forward([task] { task->completion(); });
    }));
    worker->start();
    m_workers.push_back(std::move(worker));
}
}
