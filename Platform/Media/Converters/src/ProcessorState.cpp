/*
 * Checks and stores what the threads of one run share, and records how the run goes wrong. The
 * first error is kept for the final report and later ones are logged. Fail() raises the abort flag
 * when it records that error, while NoteLoss() records it and lets the writing go on.
 */
#include "ProcessorState.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

namespace Korvel::Proc::Details
{
ProcessorState::ProcessorState(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                               boost::intrusive_ptr<IMuxer> muxerToUse, const StreamProcessorOptions& processorOptions)
    : options(processorOptions), muxer(std::move(muxerToUse))
{
    if (!muxer)
        boost::throw_exception(Korvel::AddStack(ProcException("Stream processor needs a muxer")),
                               BOOST_CURRENT_LOCATION);
    // With capacity 0 no queue would ever have room, and a reader would wait until its time limit
    // ran out.
    if (options.queueCapacity == 0)
        boost::throw_exception(Korvel::AddStack(ProcException("Stream processor needs a queue capacity above 0")),
                               BOOST_CURRENT_LOCATION);
    // Sized once and not changed again, because the threads hold references to the lanes.
    lanes.resize(streams.size());
    for (std::size_t i = 0; i < streams.size(); ++i)
    {
        if (!streams[i])
            boost::throw_exception(Korvel::AddStack(ProcException("Stream " + std::to_string(i) + " is null")),
                                   BOOST_CURRENT_LOCATION);
        lanes[i].stream = streams[i];
    }
}

void ProcessorState::Fail(std::exception_ptr failure)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!error)
        {
            error = failure;
            aborting = true;
            changed.notify_all();
            return;
        }
    }
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": a further failure after the first one: "
               << boost::diagnostic_information(failure);
}

void ProcessorState::NoteLoss(std::exception_ptr loss)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!error)
        {
            // Needs no notify: the waits look at the abort, queue and end flags, not at error.
            error = loss;
            return;
        }
    }
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": a further failure after the first one: "
               << boost::diagnostic_information(loss);
}

// Runs without the mutex, while readers may be inside ReadStream(). Both Stop() and the writer can
// call it, so a stream may be terminated twice.
void ProcessorState::TerminateStreams()
{
    for (Lane& lane : lanes)
    {
        // Caught per stream, so one that throws does not keep the others from being terminated.
        try
        {
            lane.stream->Terminate();
            lane.stream->ReleaseInternalData();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": terminating stream " << lane.index
                       << " failed: " << boost::current_exception_diagnostic_information();
        }
    }
}
}
