#pragma once

// What the engine's editing runs share with the control threads that carry them: how many runs
// have been taken and not yet ended, the ids of their control threads, and whether
// the engine was released meanwhile. A control thread holds it to the end of its run, so that a
// run whose handler released the engine ends without touching the engine.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::PhotoCore
{
class EngineRuns
{
public:
    // A run was taken; its control thread is about to start.
    void Begin();
    // A taken run whose control thread could not start.
    void Abandon();
    // On the run's control thread, first and last.
    void Enter();
    void End();

    // True on the control thread of a run not yet ended.
    bool OnControlThread() const;
    // Returns true once every taken run has ended on its control thread; false, at once, on the
    // control thread of one of them, whose end would never come.
    bool WaitForIdle();

    // The engine is gone: what is left of the running run must not touch it.
    void Release();
    bool Released() const;

private:
    bool OnControlThreadLocked() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_open = 0;
    std::vector<std::thread::id> m_controlThreads;
    bool m_released = false;
};
}
