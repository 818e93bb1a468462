#pragma once

// The frame store's writer: one thread that writes the queued jobs in order. The queue lock is
// never held while a job is written, so queueing never waits for the disk.

#include "FrameItem.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Korvel::PhotoCore
{
struct SwapEntry
{
    std::shared_ptr<FrameItem> item;
    std::uint64_t ticket;
};
using SwapJob = std::vector<SwapEntry>;

class SwapThread
{
public:
    SwapThread();
    // From here on only the items a document names are written, also in the job being written:
    // the others are left between two frames. Returns when the thread has ended.
    ~SwapThread();
    SwapThread(const SwapThread&) = delete;
    SwapThread& operator=(const SwapThread&) = delete;

    void Push(SwapJob job);
    // Returns when every job pushed before the call has been written.
    void WaitUntilIdle();
    // What the last job whose writes kept failing reported, once; empty when there is nothing to
    // tell or a later job wrote its frames.
    std::string TakeFailure();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<SwapJob> m_queue;
    bool m_running = true;
    bool m_writing = false;
    std::string m_failure;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
}
