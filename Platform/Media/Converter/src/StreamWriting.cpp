/*
 * Drives the stream processor that moves packets into the muxer, while the calling thread waits
 * and reports progress. The processor's callbacks reach a ProcessorEnd, which stores the outcome
 * under a mutex and wakes the waiting thread. That object lives on the stack of WriteStreams, so
 * on each way out after the start the processor is stopped first.
 */
#include "StreamWriting.h"

#include <Korvel/Proc/IProcessingEvents.h>
#include <Korvel/Proc/StreamProcessor.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace Korvel::Rv::Converting
{
namespace
{
// The end of the stream processor, waited for on the job's thread.
class ProcessorEnd : public Proc::IProcessingEvents
{
public:
    void OnStarted() override {}
    void OnProgress(std::int64_t, std::int64_t) override {}
    void OnPaused() override {}
    void OnResumed() override {}
    void OnFinished() override { End(nullptr); }
    void OnException(std::exception_ptr exception) override { End(exception); }

    // Waits at most `limit`; true once the processor ended.
    bool WaitFor(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Tests the flag before sleeping, so an end that came before this call is not missed;
        // wake-ups without an end do not count.
        return m_changed.wait_for(lock, limit, [this] { return m_ended; });
    }
    std::exception_ptr GetFailure()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failure;
    }

private:
    void End(std::exception_ptr failure)
    {
        {
            // Flag and failure change under one lock, so whoever sees the end also sees its
            // failure.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
            m_failure = failure;
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    std::exception_ptr m_failure;
};
}

void WriteStreams(const std::vector<boost::intrusive_ptr<Proc::IStreamRaw>>& streams,
                  const boost::intrusive_ptr<Proc::IMuxer>& muxer, StreamGate& gate, IConversionJobEvents& events,
                  std::int64_t duration)
{
    // Keeps the division for the progress away from zero.
    duration = std::max<std::int64_t>(duration, 1);
    std::vector<boost::intrusive_ptr<GatedStream>> gated;
    std::vector<boost::intrusive_ptr<Proc::IStream>> processed;
    for (const auto& stream : streams)
    {
        // The same objects go into two lists: the processor takes them as plain streams, the
        // progress needs HasEnded and GetReachedTime.
        gated.push_back(new GatedStream(stream, gate));
        processed.push_back(gated.back());
    }
    ProcessorEnd end;
    const boost::intrusive_ptr<Proc::IStreamProcessor> processor = Proc::CreateStreamProcessor(processed, muxer);
    processor->SetProcessingEvents(&end);
    processor->Start();
    try
    {
        // Inside the try, because the processor already runs and a throwing event handler must not
        // leave it behind.
        events.OnJobStarted();
        while (!end.WaitFor(std::chrono::milliseconds(200)))
        {
            // The slowest running stream counts: with 10 s to write, pictures at 4 s and sound at
            // 6 s give 0.4. Ended streams are left out, so short sound does not hold the value
            // back; once all have ended it stays at 0.99 until the processor reports its end.
            std::int64_t reached = duration;
            for (const auto& stream : gated)
                if (!stream->HasEnded())
                    reached = std::min(reached, stream->GetReachedTime());
            events.OnJobProgress(std::min(0.99f, static_cast<float>(reached) / static_cast<float>(duration)));
        }
    }
    catch (...)
    {
        // The processor reports to `end` on this stack: it must be done before that goes.
        gate.Close();
        processor->Stop();
        throw;
    }
    processor->Stop();
    processor->SetProcessingEvents(nullptr);
    for (const auto& stream : streams)
        stream->Terminate();
    // Thrown last, so a failed export also detaches `end` and terminates its streams.
    if (const std::exception_ptr failure = end.GetFailure())
        std::rethrow_exception(failure);
}
}
