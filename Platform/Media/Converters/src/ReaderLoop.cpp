/*
 * Moves packets from one stream into the bounded queue of its lane until the stream ends, the
 * processor aborts or something throws. ReadStream() runs without the mutex, since it may block,
 * while the queue is touched under it. However the loop ends, the lane is marked ended, because
 * the writer counts on that to finish.
 */
#include "ProcessorState.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

namespace Korvel::Proc::Details
{
namespace
{
// Waits for room in the lane's queue and appends the packet. False when the processor aborts.
// Throws when the muxer takes nothing for longer than the queue time limit.
bool Enqueue(ProcessorState& state, Lane& lane, boost::intrusive_ptr<IDataPacket> packet)
{
    std::unique_lock<std::mutex> lock(state.mutex);
    // With capacity 64, a lane holding 64 packets waits until the writer pops one. The time limit
    // starts afresh for each packet.
    const bool room = state.changed.wait_for(lock, state.options.queueTimeLimit, [&] {
        return state.aborting || lane.queue.size() < state.options.queueCapacity;
    });
    // Tested before room, since an abort also makes the wait succeed.
    if (state.aborting)
        return false;
    if (!room)
        boost::throw_exception(
            Korvel::AddStack(ProcException("The muxer took no packet of stream " + std::to_string(lane.index)
                                           + " for " + std::to_string(state.options.queueTimeLimit.count()) + " ms")
                             << TagTranscodingErrorCode(TRANSCODING_ERROR_MUXER_FAILURE)),
            BOOST_CURRENT_LOCATION);
    lane.queue.push_back(std::move(packet));
    state.changed.notify_all();
    return true;
}

bool IsAborting(ProcessorState& state)
{
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.aborting;
}
}

void RunReader(const std::shared_ptr<ProcessorState>& state, std::size_t laneIndex)
{
    Lane& lane = state->lanes[laneIndex];
    try
    {
        while (!IsAborting(*state))
        {
            // An abort is noticed only once this returns, so a stream that blocks here has to be
            // terminated as well.
            boost::intrusive_ptr<IData> data = lane.stream->ReadStream();
            if (!data)
                break;
            boost::intrusive_ptr<IDataPacket> packet(dynamic_cast<IDataPacket*>(data.get()));
            if (!packet)
                boost::throw_exception(Korvel::AddStack(ProcException(
                                           "Stream " + std::to_string(lane.index)
                                           + " delivered data that is not an encoded packet")),
                                       BOOST_CURRENT_LOCATION);
            if (!Enqueue(*state, lane, std::move(packet)))
                break;
        }
    }
    catch (...)
    {
        state->Fail(std::current_exception());
    }
    // Locked only after the catch block, as Fail() takes the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(state->mutex);
    lane.ended = true;
    lane.readerDone = true;
    state->changed.notify_all();
}
}
