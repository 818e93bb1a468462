#pragma once

#include <Korvel/Rv/Converter/IConversionJob.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>
#include <Korvel/Time/IClock.h>

#include <QObject>

#include <memory>
#include <thread>

namespace Korvel::Rv::Converting
{
// Runs one conversion job at a time on a worker thread and hands every callback to the observer
// on the thread that built the runner. Callbacks are queued to a QObject of that thread and look
// the observer up when they are delivered, so nothing reaches an observer after it was
// unregistered. Destruction stops the job and joins the worker; queued callbacks die with it.
class JobRunner
{
public:
    explicit JobRunner(std::shared_ptr<Time::IClock> clock);
    ~JobRunner();

    void RegisterEventHandler(IConverterObserver* observer);
    void UnregisterEventHandler(IConverterObserver* observer);

    // Starts `job` for `context` and returns at once. Throws Korvel::Exception when a conversion
    // still runs.
    void Start(std::unique_ptr<IConversionJob> job, const ConvertationContext& context);
    bool IsConverting() const;
    int GetAccelerationType() const;
    void Pause();
    void Resume();
    // Asks the job to stop; it ends with OnStop(StoppedByUser). Also while paused.
    void Stop();
    // Waits for an ended job's worker and forgets the job.
    void Reset();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
}
