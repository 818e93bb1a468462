#pragma once

#include <Korvel/Proc/IMuxer.h>
#include <Korvel/Proc/IStream.h>
#include <Korvel/Proc/IStreamProcessor.h>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <cstddef>
#include <vector>

namespace Korvel::Proc
{
struct StreamProcessorOptions
{
    // How long Stop() lets the streams drain before it terminates them.
    std::chrono::milliseconds drainTimeLimit{10000};
    // After terminating, how long Stop() still waits for the readers before it gives up on them.
    std::chrono::milliseconds terminateGrace{2000};
    // Packets read ahead per stream.
    std::size_t queueCapacity = 64;
    // How long a reader waits for room in its queue (the muxer not taking packets) before the
    // processor fails with TRANSCODING_ERROR_MUXER_FAILURE. Packets are never dropped.
    std::chrono::milliseconds queueTimeLimit{30000};
};

// A processor writing `streams` (encoded packet streams, in muxer stream order) into `muxer`.
//
// Start() returns at once; a thread of the processor adds the streams (their GetFormatCodecBase())
// to the muxer, writes the header and starts one reader thread per stream. The readers pull
// packets into bounded queues; the writer thread alone calls the muxer and always writes the
// queued packet with the smallest decoding time stamp, once every running stream has one queued
// (or a queue is full). When every stream has ended and its queue is written, the muxer is closed
// and OnFinished() follows.
//
// A failure of a stream, of the header, of a write or of Close goes to OnException() (after the
// muxer was closed); the other streams are terminated. Stop() waits for the streams to end by
// themselves (their sources were stopped first), at most drainTimeLimit, then terminates them and
// joins. Stop() twice, before Start(), or from an event handler is harmless.
// Null streams or a null muxer throw ProcException.
boost::intrusive_ptr<IStreamProcessor> CreateStreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                                                             boost::intrusive_ptr<IMuxer> muxer);
boost::intrusive_ptr<IStreamProcessor> CreateStreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                                                             boost::intrusive_ptr<IMuxer> muxer,
                                                             const StreamProcessorOptions& options);
}
