#pragma once

#include <Korvel/Proc/ProcessingError.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>

#include <chrono>
#include <cstdint>

namespace Korvel::Rv
{
// The callbacks of a conversion engine. After Start the engine reports OnStart, OnProgress
// repeatedly, OnPause/OnResume when asked, and ends every conversion with exactly one OnStop or
// OnError.
class IConverterObserver
{
public:
    // How a conversion ended.
    enum StopReason : std::int32_t
    {
        Finished = 0,             // the output file is complete
        StoppedByUser = 1,        // stopped before its end
        DestinationDirError = 2,  // the destination folder is missing and cannot be created
        Failed = 3,               // the engine or the preparation failed
    };

    virtual ~IConverterObserver() = default;
    virtual void OnStart(const ConvertationContext& context) = 0;
    virtual void OnStop(StopReason reason) = 0;
    virtual void OnError(const Korvel::Proc::ProcessingError& error) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    // `progress` from 0 to 1; `remaining` is an estimate and may be negative.
    virtual void OnProgress(float progress, std::chrono::microseconds elapsed, std::chrono::microseconds remaining) = 0;
};
}
