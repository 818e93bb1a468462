/*
 * Runs the output from start to end on one thread: adds the streams, writes the header, starts the
 * readers, writes their packets, closes the muxer and reports the result. Readers fill the lanes
 * and the writer empties them under the state's mutex, woken by one condition variable. Muxer
 * calls and event handlers run outside that mutex. A failure before closing still leads through
 * terminating, joining and Close(), so the final event comes last.
 */
#include "ProcessorState.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <limits>

namespace Korvel::Proc::Details
{
namespace
{
constexpr std::int64_t PROGRESS_STEP = 1000000; // µs of media between progress notifications

// Falls back from DTS to PTS. A packet with neither gets the lowest value, so it goes ahead of
// stamped ones.
std::int64_t OrderingStamp(const IDataPacket& packet)
{
    std::int64_t stamp = packet.GetDts();
    if (stamp == NO_TIME_STAMP)
        stamp = packet.GetPts();
    return stamp == NO_TIME_STAMP ? std::numeric_limits<std::int64_t>::min() : stamp;
}

void AddStreamsAndWriteHeader(ProcessorState& state)
{
    for (Lane& lane : state.lanes)
    {
        auto codec = lane.stream->GetFormatCodecBase();
        if (!codec)
            boost::throw_exception(Korvel::AddStack(ProcException("A stream has no codec description")),
                                   BOOST_CURRENT_LOCATION);
        lane.index = state.muxer->AddStream(codec);
    }
    state.muxer->WriteHeader(1);
}

// Under the lock: every stream ended and was written.
bool AllDone(const ProcessorState& state)
{
    // With no streams this is true at once, and the muxer gets its header and is closed.
    for (const Lane& lane : state.lanes)
        if (!lane.ended || !lane.queue.empty())
            return false;
    return true;
}

// Under the lock: a packet may be written now without breaking the decoding-time order.
bool CanWrite(const ProcessorState& state)
{
    bool anyQueued = false;
    bool anyFull = false;
    bool everyRunningHasOne = true;
    for (const Lane& lane : state.lanes)
    {
        anyQueued = anyQueued || !lane.queue.empty();
        anyFull = anyFull || lane.queue.size() >= state.options.queueCapacity;
        // A running stream with nothing queued may still bring a smaller stamp: with one lane at
        // 40, the empty one might deliver 20 next. A full queue overrides this wait, because its
        // reader would otherwise run into the time limit; the order can then suffer.
        if (!lane.ended && lane.queue.empty())
            everyRunningHasOne = false;
    }
    return anyQueued && (everyRunningHasOne || anyFull);
}

// Under the lock: the lane whose first packet has the smallest decoding time stamp.
Lane* NextLane(ProcessorState& state)
{
    Lane* best = nullptr;
    std::int64_t bestStamp = 0;
    for (Lane& lane : state.lanes)
    {
        if (lane.queue.empty())
            continue;
        const std::int64_t stamp = OrderingStamp(*lane.queue.front());
        // On equal stamps the earlier lane wins.
        if (!best || stamp < bestStamp)
        {
            best = &lane;
            bestStamp = stamp;
        }
    }
    return best;
}

void WritePackets(ProcessorState& state)
{
    std::int64_t nextProgress = std::numeric_limits<std::int64_t>::min();
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;)
    {
        state.changed.wait(lock, [&] { return state.aborting || AllDone(state) || CanWrite(state); });
        // Past this check CanWrite() holds and the mutex is still locked, so NextLane() finds a
        // packet.
        if (state.aborting || AllDone(state))
            return;
        Lane* lane = NextLane(state);
        boost::intrusive_ptr<IDataPacket> packet = std::move(lane->queue.front());
        lane->queue.pop_front();
        const Index index = lane->index;
        // The freed slot may be what a reader is waiting for.
        state.changed.notify_all();
        lock.unlock();

        packet->SetStreamIndex(static_cast<int>(index));
        const std::int64_t position = OrderingStamp(*packet);
        state.muxer->Write(index, packet);
        // The first stamped packet reports. After a report at 1040000 the next one comes with a
        // stamp of 2040000 or more.
        if (position != std::numeric_limits<std::int64_t>::min() && position >= nextProgress)
        {
            nextProgress = position + PROGRESS_STEP;
            if (IProcessingEvents* events = state.Events())
                events->OnProgress(position, 0);
        }
        lock.lock();
    }
}

void JoinReaders(ProcessorState& state)
{
    for (Lane& lane : state.lanes)
    {
        if (!lane.reader.joinable())
            continue;
        // After a normal end readerDone is already set; a stuck reader costs one terminateGrace,
        // and several add up.
        std::unique_lock<std::mutex> lock(state.mutex);
        const bool done = state.changed.wait_for(lock, state.options.terminateGrace, [&] { return lane.readerDone; });
        lock.unlock();
        if (done)
        {
            lane.reader.join();
        }
        else
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": the reader of stream " << lane.index
                       << " does not return from its stream; leaving it behind";
            // The reader keeps its own shared_ptr to the state, so its lane stays valid for as
            // long as it runs.
            lane.reader.detach();
        }
    }
}
}

void RunWriter(const std::shared_ptr<ProcessorState>& state)
{
    try
    {
        AddStreamsAndWriteHeader(*state);
        // An exception from this handler or from OnProgress() counts as a failure of the run.
        if (IProcessingEvents* events = state->Events())
            events->OnStarted();
        for (std::size_t i = 0; i < state->lanes.size(); ++i)
            state->lanes[i].reader = std::thread(RunReader, state, i);
        WritePackets(*state);
    }
    catch (...)
    {
        state->Fail(std::current_exception());
    }

    bool aborting = false;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        aborting = state->aborting;
    }
    // Has to come before joining: the abort flag wakes readers waiting for room, but not one
    // blocked inside ReadStream().
    if (aborting)
        state->TerminateStreams();
    JoinReaders(*state);

    try
    {
        // Called after failures too, even when the header could not be written.
        state->muxer->Close();
    }
    catch (...)
    {
        state->Fail(std::current_exception());
    }

    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        error = state->error;
        state->finished = true;
        state->changed.notify_all();
    }
    // The mutex is free again here, so a handler can call IsRunning(), which locks it.
    IProcessingEvents* events = state->Events();
    if (error)
    {
        if (events)
            events->OnException(error);
        else
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": processing failed and nobody listens: "
                       << boost::diagnostic_information(error);
    }
    else if (events)
    {
        events->OnFinished();
    }
}
}
