#pragma once

// State shared by a stream processor's handle, its writer thread and its reader threads. Threads
// hold it through a shared_ptr, so a reader that never returns can be left behind safely.

#include <Korvel/Index.h>
#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/IMuxer.h>
#include <Korvel/Proc/IProcessingEvents.h>
#include <Korvel/Proc/IStream.h>
#include <Korvel/Proc/StreamProcessor.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::Proc::Details
{
// One input stream and the packets read ahead from it.
struct Lane
{
    boost::intrusive_ptr<IStream> stream;
    Index index = 0;
    std::deque<boost::intrusive_ptr<IDataPacket>> queue;
    bool ended = false;       // the stream returned null, or its reader stopped
    bool readerDone = false;  // the reader thread has left its loop
    std::thread reader;
};

struct ProcessorState
{
    ProcessorState(const std::vector<boost::intrusive_ptr<IStream>>& streams, boost::intrusive_ptr<IMuxer> muxer,
                   const StreamProcessorOptions& options);

    // Records the first failure and wakes everybody; later failures are logged only.
    void Fail(std::exception_ptr error);
    // Records a loss as the first failure without stopping the writer: what is queued is still
    // written and the muxer closed, and the loss is reported at the end.
    void NoteLoss(std::exception_ptr error);
    // Terminate() and ReleaseInternalData() on every stream (exceptions logged).
    void TerminateStreams();
    IProcessingEvents* Events() const { return events.load(); }

    const StreamProcessorOptions options;
    boost::intrusive_ptr<IMuxer> muxer;
    std::atomic<IProcessingEvents*> events{nullptr};

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Lane> lanes;
    std::exception_ptr error;  // first failure
    bool aborting = false;     // stop reading and writing at once (after a failure)
    bool finished = false;     // the writer has closed the muxer and reported
};

// The writer thread's body: header, interleaved writes, close, report.
void RunWriter(const std::shared_ptr<ProcessorState>& state);
// A reader thread's body for lane `laneIndex`.
void RunReader(const std::shared_ptr<ProcessorState>& state, std::size_t laneIndex);
}
