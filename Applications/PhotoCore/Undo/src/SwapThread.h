#pragma once

// The frame store's writer: one thread that writes the queued jobs in order. The queue lock is
// never held while a job is written, so queueing never waits for the disk.

#include "FrameItem.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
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
    // Writes what is still queued (only the items a document names), then ends the thread.
    ~SwapThread();
    SwapThread(const SwapThread&) = delete;
    SwapThread& operator=(const SwapThread&) = delete;

    void Push(SwapJob job);
    // Returns when every job pushed before the call has been written.
    void WaitUntilIdle();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<SwapJob> m_queue;
    bool m_running = true;
    bool m_writing = false;
    std::thread m_thread;
};
}
