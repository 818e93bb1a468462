#pragma once

#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>

namespace Korvel::Rv
{
// What a running job reports to the engine that runs it (from the job's thread).
class IConversionJobEvents
{
public:
    virtual ~IConversionJobEvents() = default;
    // The job has built its chain and begins to write.
    virtual void OnJobStarted() = 0;
    // Finished fraction, 0 to 1.
    virtual void OnJobProgress(float progress) = 0;
};

// One conversion, run once on a worker thread. Run returns how it ended (Finished only when the
// output file is complete and closed; StoppedByUser after Stop) or throws the failure; the output
// file is gone unless Run returned Finished. Pause, Resume and Stop come from other threads, also
// before or after Run.
class IConversionJob
{
public:
    virtual ~IConversionJob() = default;
    virtual IConverterObserver::StopReason Run(IConversionJobEvents& events) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // 0 none, 1 stream copy, 2-6 hardware.
    virtual int GetAccelerationType() const = 0;
};
}
