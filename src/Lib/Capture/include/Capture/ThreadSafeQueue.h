#pragma once

#include <glog/logging.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <list>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Korvel::Util
{
// Thrown by WaitAndPop once the queue is released and empty.
class QueueReleasedException : public std::exception
{
public:
    const char* what() const noexcept override { return "QueueReleasedException"; }
};

// First-in, first-out queue of reference-counted media items (time stamp and duration in
// microseconds) between one producer and one or more consumers. Consumers block until an item
// arrives or the queue is released; items queued before the release are still delivered.
//
// Two ways to produce:
// - Push never blocks: beyond the maximum the surplus is dropped, spread evenly over the queue
//   and always including the oldest item, and each drop is logged. For raw frames, where a
//   dropped frame is a skipped picture.
// - PushWithin never drops: while the queue holds more than the maximum it waits for a consumer,
//   at most for the time limit. For encoded packets, where a dropped packet corrupts the stream.
// In both ways a full queue holds maximum + 1 items right after a push.
template <class T>
class ThreadSafeQueue
{
public:
    enum class PushResult
    {
        Queued,   // the item is in the queue
        Released, // the queue is released; the item was discarded
        TimedOut, // no room within the time limit; the item was not queued
    };

    explicit ThreadSafeQueue(std::int64_t maxSize)
        : m_maxSize(static_cast<std::uint64_t>(maxSize))
    {
    }
    ThreadSafeQueue(const ThreadSafeQueue&) = delete;
    ThreadSafeQueue& operator=(const ThreadSafeQueue&) = delete;
    // No consumer or producer may be waiting any more.
    ~ThreadSafeQueue() = default;

    void Push(const T& item)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        AdjustQueueSize();
        if (m_released)
            return;
        m_items.push_back(item);
        m_itemAvailable.notify_one();
    }

    template <class Rep, class Period>
    PushResult PushWithin(const T& item, std::chrono::duration<Rep, Period> limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool room = m_roomAvailable.wait_for(lock, limit, [this] { return m_released || m_items.size() <= m_maxSize; });
        if (m_released)
            return PushResult::Released;
        if (!room)
            return PushResult::TimedOut;
        m_items.push_back(item);
        m_itemAvailable.notify_one();
        return PushResult::Queued;
    }

    // Moves the oldest item into `out`; throws QueueReleasedException when released and empty.
    void WaitAndPop(T& out)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_itemAvailable.wait(lock, [this] { return m_released || !m_items.empty(); });
        if (m_items.empty())
            throw QueueReleasedException();
        out = std::move(m_items.front());
        m_items.pop_front();
        AdjustQueueSize();
        m_roomAvailable.notify_one();
    }

    // Marks the queue released and wakes every waiting consumer and producer.
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_released)
            return;
        m_released = true;
        m_itemAvailable.notify_all();
        m_roomAvailable.notify_all();
    }

    bool IsReleased() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_released;
    }

    // Clears the released state and removes every item.
    void ResetState()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = false;
        m_items.clear();
        m_roomAvailable.notify_all();
    }

    std::uint64_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.size();
    }

    // Items dropped by Push since the queue was made.
    std::uint64_t Dropped() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_dropped;
    }

    // Positions (in queue order, 0 = oldest) of the items that a queue of `count` items over
    // `maximum` drops: count - maximum positions floor(k * step), step = count / (count -
    // maximum), so the oldest always goes and the rest spread evenly.
    static std::vector<std::uint64_t> DropPositions(std::uint64_t count, std::uint64_t maximum)
    {
        std::vector<std::uint64_t> positions;
        if (count <= maximum || count == 0)
            return positions;
        const double step = static_cast<double>(count) / static_cast<double>(count - maximum);
        double accumulator = 0.0;
        for (std::uint64_t k = 0; k < count - maximum; ++k)
        {
            positions.push_back(static_cast<std::uint64_t>(static_cast<std::int32_t>(accumulator)));
            accumulator += step;
        }
        return positions;
    }

private:
    // With the mutex held.
    void AdjustQueueSize()
    {
        const std::vector<std::uint64_t> drops = DropPositions(m_items.size(), m_maxSize);
        if (drops.empty())
            return;
        std::size_t next = 0;
        std::uint64_t position = 0;
        for (auto it = m_items.begin(); it != m_items.end() && next < drops.size(); ++position)
        {
            if (position != drops[next])
            {
                ++it;
                continue;
            }
            LogDrop(*it);
            it = m_items.erase(it);
            ++next;
            ++m_dropped;
        }
    }

    static void LogDrop(const T& item)
    {
        if (!item)
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": Drop frame " << typeid(T).name() << " timestamp=<null>\tduration=<null>";
            return;
        }
        const auto& element = *item;
        LOG(INFO) << __PRETTY_FUNCTION__ << ": Drop frame " << typeid(element).name()
                  << " timestamp=" << item->GetTimeStamp() << "\tduration=" << item->GetDuration();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_itemAvailable;
    std::condition_variable m_roomAvailable;
    std::list<T> m_items;
    bool m_released = false;
    std::uint64_t m_maxSize;
    std::uint64_t m_dropped = 0;
};
}
