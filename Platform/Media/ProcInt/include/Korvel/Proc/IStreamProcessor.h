#pragma once

#include <Korvel/Proc/IProcessingEvents.h>
#include <Korvel/RefCount.h>

namespace Korvel::Proc
{
// Moves the packets of a set of streams into one muxer on a thread of its own:
// AddStream for every stream in order, WriteHeader(1), then always the packet with the smallest
// decoding time stamp, until every stream ended; then Close and OnFinished. Any failure goes to
// OnException, the loop ends and the muxer is closed. The muxer is only called from that thread.
class IStreamProcessor : public virtual IRefCountable
{
public:
    ~IStreamProcessor() override = default;

    // Not owned; set before Start.
    virtual void SetProcessingEvents(IProcessingEvents* events) = 0;
    // Starts the thread and returns at once.
    virtual void Start() = 0;
    // Lets the streams drain (their sources were stopped first), then joins the thread. After a
    // time limit the streams are terminated. Twice, or before Start, is harmless.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};
}
