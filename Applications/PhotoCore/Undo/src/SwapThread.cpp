#include "SwapThread.h"

#include <glog/logging.h>

#include <utility>

namespace Korvel::PhotoCore
{
SwapThread::SwapThread() : m_thread([this] { Run(); })
{
}

SwapThread::~SwapThread()
{
    m_stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SwapThread::Push(SwapJob job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SwapThread::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

std::string SwapThread::TakeFailure()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_failure, std::string());
}

void SwapThread::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return !m_queue.empty() || !m_running; });
        if (m_queue.empty())
            return;
        SwapJob job = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();

        LOG(INFO) << __PRETTY_FUNCTION__ << ": Swap started";
        int failures = 0;
        std::string error;
        for (const SwapEntry& entry : job)
            if (!entry.item->Save(entry.ticket, m_stopping, error))
                ++failures;
        LOG_IF(ERROR, failures > 0) << __PRETTY_FUNCTION__ << ": " << failures
                                    << " frames stay in memory, their files could not be written";
        LOG(INFO) << __PRETTY_FUNCTION__ << ": Swap done";
        const bool wroteFrames = !job.empty();
        job.clear();

        lock.lock();
        if (failures > 0)
            m_failure = std::to_string(failures) + " frames could not be written: " + error;
        else if (wroteFrames)
            m_failure.clear();
        m_writing = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}
}
