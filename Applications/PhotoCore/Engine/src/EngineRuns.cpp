/*
 * Counts the open runs and records their control threads, all under one mutex. Begin raises the
 * count before the thread starts; End on that thread, or Abandon when it could not start, lowers
 * it. Both wake WaitForIdle, which sleeps until the count is zero.
 */
#include "EngineRuns.h"

#include <algorithm>

namespace Korvel::PhotoCore
{
void EngineRuns::Begin()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_open;
}

void EngineRuns::Abandon()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_open;
    m_changed.notify_all();
}

void EngineRuns::Enter()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_controlThreads.push_back(std::this_thread::get_id());
}

void EngineRuns::End()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A handler of this run may have taken the next one, whose thread is already in.
    const auto self = std::find(m_controlThreads.begin(), m_controlThreads.end(), std::this_thread::get_id());
    if (self != m_controlThreads.end())
        m_controlThreads.erase(self);
    --m_open;
    m_changed.notify_all();
}

bool EngineRuns::OnControlThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return OnControlThreadLocked();
}

bool EngineRuns::OnControlThreadLocked() const
{
    return std::find(m_controlThreads.begin(), m_controlThreads.end(), std::this_thread::get_id()) !=
           m_controlThreads.end();
}

bool EngineRuns::WaitForIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (OnControlThreadLocked())
        return false;
    // With two runs open, the first End leaves m_open at 1 and the wait goes on; the second leaves
    // 0 and ends it.
    m_changed.wait(lock, [&] { return m_open == 0; });
    return true;
}

void EngineRuns::Release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
}

bool EngineRuns::Released() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_released;
}
}
