/*
 * Gives callers the handle to one muxing run: Start() launches the writer thread and Stop() waits
 * for it. The run lives in a state that its threads hold too, so that state can outlast the
 * handle. Stop() first lets the streams end by themselves and terminates them only after the drain
 * limit. A handle serves a single run, as nothing resets the started flag.
 */
#include <Korvel/Proc/StreamProcessor.h>

#include "ProcessorState.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <glog/logging.h>

#include <atomic>
#include <string>

namespace Korvel::Proc
{
namespace
{
class StreamProcessor final : public RefCounted<IStreamProcessor>
{
public:
    StreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams, boost::intrusive_ptr<IMuxer> muxer,
                    const StreamProcessorOptions& options)
        : m_state(std::make_shared<Details::ProcessorState>(streams, std::move(muxer), options))
    {
    }

    // Blocks like Stop() when called from another thread. On the writer thread Stop() returns at
    // once, and the std::thread has to be detached, since destroying a joinable one ends the
    // program.
    ~StreamProcessor() override
    {
        Stop();
        // Released from an event handler on the processor's own thread: that thread ends by itself.
        if (m_writer.joinable())
            m_writer.detach();
    }

    // The raw pointer is not owned and is loaded again for each event, so the handler has to
    // outlive the run.
    void SetProcessingEvents(IProcessingEvents* events) override { m_state->events = events; }

    void Start() override
    {
        std::lock_guard<std::mutex> lock(m_controlMutex);
        if (m_started)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the processor was started already";
            return;
        }
        // The thread gets its own shared_ptr copy. If creating it throws, m_started stays false
        // and Start() can be called again.
        m_writer = std::thread(Details::RunWriter, m_state);
        m_writerId = m_writer.get_id();
        // Set last, so whoever sees it true can rely on m_writerId, which Stop() compares.
        m_started = true;
    }

    void Stop() override
    {
        // An event handler runs on the processor's thread: it cannot wait for that thread.
        if (!m_started || m_writerId.load() == std::this_thread::get_id())
            return;
        std::lock_guard<std::mutex> lock(m_controlMutex);
        if (!m_writer.joinable())
            return;
        if (!WaitFinished(m_state->options.drainTimeLimit))
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the streams did not end within "
                         << m_state->options.drainTimeLimit.count() << " ms after Stop; terminating them";
            // What the streams still hold never reaches the output: its end is missing.
            m_state->NoteLoss(std::make_exception_ptr(Korvel::AddStack(
                ProcException("The streams did not end within " + std::to_string(m_state->options.drainTimeLimit.count()) +
                              " ms after Stop; the end of the output is lost")
                << TagTranscodingErrorCode(TRANSCODING_ERROR_MUXER_FAILURE))));
            // Has to follow NoteLoss(): terminated streams can end normally, and the writer might
            // otherwise report OnFinished() before the loss is recorded.
            m_state->TerminateStreams();
            if (!WaitFinished(m_state->options.terminateGrace))
            {
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": the streams did not end after Terminate; aborting";
                m_state->Fail(std::make_exception_ptr(Korvel::AddStack(
                    ProcException("The streams did not end after Terminate; the end of the output is lost")
                    << TagTranscodingErrorCode(TRANSCODING_ERROR_MUXER_FAILURE))));
            }
        }
        // The writer sets finished before its last event, so the join also waits for that handler
        // to return.
        m_writer.join();
    }

    // Already false inside OnFinished() and OnException(), because the writer sets finished before
    // it calls them.
    bool IsRunning() const override
    {
        if (!m_started)
            return false;
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return !m_state->finished;
    }

private:
    bool WaitFinished(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        return m_state->changed.wait_for(lock, limit, [this] { return m_state->finished; });
    }

    std::shared_ptr<Details::ProcessorState> m_state;
    std::mutex m_controlMutex; // serialises Start and Stop
    std::atomic<bool> m_started{false};
    std::atomic<std::thread::id> m_writerId{};
    std::thread m_writer;
};
}

boost::intrusive_ptr<IStreamProcessor> CreateStreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                                                             boost::intrusive_ptr<IMuxer> muxer)
{
    return CreateStreamProcessor(streams, std::move(muxer), StreamProcessorOptions());
}

boost::intrusive_ptr<IStreamProcessor> CreateStreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                                                             boost::intrusive_ptr<IMuxer> muxer,
                                                             const StreamProcessorOptions& options)
{
    return new StreamProcessor(streams, std::move(muxer), options);
}
}
