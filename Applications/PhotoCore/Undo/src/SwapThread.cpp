#include "SwapThread.h"

#include <glog/logging.h>

namespace Korvel::PhotoCore
{
SwapThread::SwapThread() : m_thread([this] { Run(); })
{
}

SwapThread::~SwapThread()
{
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
        const bool stopping = !m_running;
        m_writing = true;
        lock.unlock();

        LOG(INFO) << __PRETTY_FUNCTION__ << ": Swap started";
        int failures = 0;
        for (const SwapEntry& entry : job)
            if (!entry.item->Save(entry.ticket, stopping))
                ++failures;
        LOG_IF(ERROR, failures > 0) << __PRETTY_FUNCTION__ << ": " << failures
                                    << " frames stay in memory, their files could not be written";
        LOG(INFO) << __PRETTY_FUNCTION__ << ": Swap done";
        job.clear();

        lock.lock();
        m_writing = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}
}
