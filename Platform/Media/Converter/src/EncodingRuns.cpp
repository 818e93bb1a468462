/*
 * Encodes the runs of a copy in parallel, one asynchronous task and one shared future per span.
 * Each task first waits for a seat, then encodes, and gives the seat back however it ends. The
 * seats and the cancel flag are shared with the tasks through shared pointers, and an exception
 * from a run stays in its future until someone reads the result.
 */
#include "EncodingRuns.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Korvel::Rv::Converting
{
// A run holds a decoder and an encoder of full-size pictures: more at once than processors only
// cost memory.
struct EncodingRuns::Seats
{
    explicit Seats(unsigned count) : free(count) {}

    void Take()
    {
        // The count is tested and lowered under one lock, so two waiting runs cannot take the same
        // last seat.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return free > 0; });
        --free;
    }
    void Give()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++free;
        }
        // Notified after the lock is released, so the woken run does not at once block on the
        // mutex.
        changed.notify_one();
    }

    std::mutex mutex;
    std::condition_variable changed;
    unsigned free;
};

// hardware_concurrency may return 0 when the number is unknown; with no seat at all every run
// would wait forever.
EncodingRuns::EncodingRuns(std::size_t spans, boost::intrusive_ptr<const Conf::IFormatCodec> format,
                           Core::Property reencoder)
    : m_format(std::move(format)), m_reencoder(std::move(reencoder)),
      m_seats(std::make_shared<Seats>(std::max(1u, std::thread::hardware_concurrency()))), m_results(spans)
{
}

EncodingRuns::~EncodingRuns()
{
    // Cancelling comes first so that the waits below are for runs already told to end early.
    Cancel();
    for (const std::shared_future<EncodedRun>& result : m_results)
        if (result.valid())
            result.wait();
}

void EncodingRuns::Start(std::size_t span, PacketList packets, std::int64_t begin, std::int64_t end)
{
    m_results.at(span) = std::async(std::launch::async,
                                    [seats = m_seats, cancelled = m_cancelled, format = m_format,
                                     reencoder = m_reencoder, packets = std::move(packets), begin, end] {
                                        // Taken before the guard exists, so only a seat really
                                        // held is given back. Cancel does not wake a run waiting
                                        // here; it gets its seat in turn and enters EncodeRun with
                                        // the flag set.
                                        seats->Take();
                                        struct Release
                                        {
                                            Seats& seats;
                                            ~Release() { seats.Give(); }
                                        } release{*seats};
                                        return EncodeRun(packets, format, reencoder, begin, end, *cancelled);
                                    })
                             .share();
}

void EncodingRuns::Cancel()
{
    m_cancelled->store(true);
}

bool EncodingRuns::WaitAll(const std::function<bool()>& stopped) const
{
    for (const std::shared_future<EncodedRun>& result : m_results)
    {
        // A span that had no run holds an invalid future, on which waiting is not allowed.
        if (!result.valid())
            continue;
        while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            if (stopped())
                return false;
    }
    return true;
}
}
