#pragma once

// A thread with one job slot: Enqueue puts a job into the slot, replacing a job that has not
// started yet (that one is dropped without a result); the thread takes the job out, runs Work and
// hands the result to the callback, with the result's flag cleared when a newer job already waits.
// Destruction stops the thread after the job it is running, then drops a job still waiting.

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace Korvel::PhotoCore::CoreUtil
{
template <class Job, class Result>
class ThreadWorker
{
public:
    using Callback = std::function<void(Result)>;

    explicit ThreadWorker(Callback callback) : m_callback(std::move(callback)) {}
    virtual ~ThreadWorker() = default;
    ThreadWorker(const ThreadWorker&) = delete;
    ThreadWorker& operator=(const ThreadWorker&) = delete;

protected:
    virtual Result Work(const Job& job) const = 0;

    // A derived class starts the thread at the end of its constructor, once Work can run ...
    void Start()
    {
        std::future<void> started = m_started.get_future();
        m_thread = std::thread([this] { ThreadFunction(); });
        started.wait();
    }

    // ... and stops it at the start of its destructor, before anything Work uses goes away.
    void Stop()
    {
        if (!m_running.exchange(false))
            return;
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            m_wake.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard<std::mutex> lock(m_slotMutex);
        m_slot.reset();
    }

    void Put(std::unique_ptr<Job> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_slotMutex);
            m_slot = std::move(job);
        }
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_wake.notify_all();
    }

private:
    bool HasJob()
    {
        std::lock_guard<std::mutex> lock(m_slotMutex);
        return m_slot != nullptr;
    }

    void ThreadFunction()
    {
        m_started.set_value();
        while (m_running)
        {
            {
                std::unique_lock<std::mutex> lock(m_wakeMutex);
                m_wake.wait(lock, [this] { return !m_running || HasJob(); });
            }
            std::unique_ptr<Job> job;
            {
                std::lock_guard<std::mutex> lock(m_slotMutex);
                job = std::move(m_slot);
            }
            if (!job)
                continue;
            try
            {
                Result result = Work(*job);
                {
                    std::lock_guard<std::mutex> lock(m_slotMutex);
                    if (m_slot)
                        result.isLast = false;
                }
                m_callback(std::move(result));
            }
            catch (const boost::exception& e)
            {
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << boost::diagnostic_information(e);
            }
            catch (const std::exception& e)
            {
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << e.what();
            }
            catch (...)
            {
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": Unknown error";
            }
        }
    }

    Callback m_callback;
    std::atomic<bool> m_running{true};
    std::promise<void> m_started;
    std::mutex m_wakeMutex;
    std::mutex m_slotMutex;
    std::condition_variable m_wake;
    std::unique_ptr<Job> m_slot;
    std::thread m_thread;
};
}
