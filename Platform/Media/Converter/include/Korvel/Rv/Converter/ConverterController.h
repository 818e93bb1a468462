#pragma once

#include <Korvel/Rv/Converter/IConverterFactory.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>

#include <memory>

namespace Korvel::Rv
{
namespace Converting
{
class JobRunner;
}

// The video export engine. Start returns at once; the job runs on a worker thread of its own and
// every callback arrives on the thread that constructed the controller: OnStart, OnProgress
// (reaching 1 on success), OnPause/OnResume when asked, then exactly one OnStop or OnError.
// Stop (also while paused) and destruction remove a partial output file; destruction waits for
// the worker. Nothing reaches an observer after UnregisterEventHandler.
class ConverterController
{
public:
    explicit ConverterController(const std::shared_ptr<IConverterFactory>& factory);
    ~ConverterController();

    void RegisterEventHandler(IConverterObserver* observer);
    void UnregisterEventHandler(IConverterObserver* observer);
    // Throws Korvel::Exception when a conversion still runs or the request has no video part.
    void Start(const ConvertationContext& context);
    int GetAccelerationType() const;
    bool IsConverting() const;
    void Pause();
    void Resume();
    void Stop();
    // Forgets an ended conversion, ready for the next.
    void Reset();

private:
    std::shared_ptr<IConverterFactory> m_factory;
    std::unique_ptr<Converting::JobRunner> m_runner;
};
}
