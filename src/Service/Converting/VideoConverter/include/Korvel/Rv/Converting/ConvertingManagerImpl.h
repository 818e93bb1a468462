#pragma once

#include <Korvel/NotNull.h>
#include <Korvel/Proc/ProcessingError.h>
#include <Korvel/Rv/Converting/AbstractConvertingManager.h>
#include <Korvel/Rv/Converting/OutputReservation.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/IResultStrategy.h>

#include <QObject>

#include <memory>

namespace Korvel::Rv::Converting
{
using ProgressStrategy = Korvel::NotNull<std::shared_ptr<IProgressStrategy>>;
using ResultStrategy =
    Korvel::NotNull<std::shared_ptr<IResultStrategy<ConvertationContext, IConverterObserver::StopReason>>>;
using ErrorStrategy = Korvel::NotNull<std::shared_ptr<IResultStrategy<ConvertationContext, Proc::ProcessingError>>>;

// The private part the converters share: one request at a time, its output prepared and reserved
// before the engine starts, the engine's callbacks turned into strategy calls and one
// ConvertationFinished of the owner per request, and the cancel question relayed to the engine.
// Every failure of Convert ends the request through the strategies; nothing leaves Convert.
// Derived parts drive their engine and register themselves with it.
class ConvertingManagerImpl : public QObject, public IConverterObserver
{
    Q_OBJECT
public:
    ConvertingManagerImpl(AbstractConvertingManager& owner, const ProgressStrategy& progress,
                          const ResultStrategy& result, const ErrorStrategy& error);
    // A stop of the progress strategy still pending after an engine error runs now.
    ~ConvertingManagerImpl() override;

    void Convert(const ConvertationContext& context);
    bool IsBusy() const { return m_busy; }
    // Stops the engine of the running request, which then ends with StoppedByUser.
    void Stop();

    void OnStart(const ConvertationContext& context) override;
    void OnStop(StopReason reason) override;
    void OnError(const Proc::ProcessingError& error) override;
    void OnPause() override;
    void OnResume() override;
    void OnProgress(float progress, std::chrono::microseconds elapsed, std::chrono::microseconds remaining) override;

protected:
    virtual void StartEngine(const ConvertationContext& context) = 0;
    virtual bool IsEngineConverting() const = 0;
    virtual void PauseEngine() = 0;
    virtual void ResumeEngine() = 0;
    virtual void StopEngine() = 0;
    // Right after the engine started.
    virtual void OnEngineStarted() {}

    IProgressStrategy& Progress() const { return *m_progress; }

private:
    void OnDirectoryError();
    void Finish(StopReason reason);
    void RunPendingStop();

    AbstractConvertingManager& m_owner;
    ProgressStrategy m_progress;
    ResultStrategy m_result;
    ErrorStrategy m_error;
    ConvertationContext m_current;
    OutputReservation m_output;
    bool m_busy = false;
    bool m_stopPending = false;
};
}
