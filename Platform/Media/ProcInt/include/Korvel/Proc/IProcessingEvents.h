#pragma once

#include <cstdint>
#include <exception>

namespace Korvel::Proc
{
// Notifications of a stream processor, made on the processor's thread. The receiver is not owned
// by the processor and must outlive it (or be unset first).
class IProcessingEvents
{
public:
    virtual ~IProcessingEvents() = default;

    virtual void OnStarted() = 0;
    // Position and duration in microseconds (duration 0 when unknown).
    virtual void OnProgress(std::int64_t position, std::int64_t duration) = 0;
    virtual void OnPaused() = 0;
    virtual void OnResumed() = 0;
    virtual void OnFinished() = 0;
    // A failure of a stream, of the header or of the muxer; processing has ended.
    virtual void OnException(std::exception_ptr exception) = 0;
};
}
