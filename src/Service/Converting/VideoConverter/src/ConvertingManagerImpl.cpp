#include "Korvel/Rv/Converting/ConvertingManagerImpl.h"

#include <Korvel/Exception.h>
#include <Korvel/Rv/Converting/FileSystemErrors.h>

#include <QPointer>
#include <QTimer>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
namespace
{
// Midnight plus the whole seconds; the time of day wraps after 24 hours.
QTime TimeOfDay(std::chrono::microseconds duration)
{
    const auto seconds = std::max<std::int64_t>(duration.count() / 1000000, 0);
    return QTime(0, 0).addSecs(static_cast<int>(seconds % 86400));
}
}

ConvertingManagerImpl::ConvertingManagerImpl(AbstractConvertingManager& owner, const ProgressStrategy& progress,
                                             const ResultStrategy& result, const ErrorStrategy& error)
    : m_owner(owner)
    , m_progress(progress)
    , m_result(result)
    , m_error(error)
{
    connect(m_progress.get().get(), &IProgressStrategy::CancelRequested, this, [this] {
        if (IsEngineConverting())
            PauseEngine();
    });
    connect(m_progress.get().get(), &IProgressStrategy::UserSelectedAction, this,
            [this](IProgressStrategy::UserAction action) {
                if (action == IProgressStrategy::Stop)
                    StopEngine();
                else
                    ResumeEngine();
            });
}

ConvertingManagerImpl::~ConvertingManagerImpl()
{
    RunPendingStop();
}

void ConvertingManagerImpl::Convert(const ConvertationContext& context)
{
    if (m_busy)
    {
        // The engine serves one request; the running one goes on undisturbed.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": a conversion runs already, " << context.target.utf8string()
                   << " refused";
        emit m_owner.ConvertationFinished(context, Failed);
        return;
    }
    // A progress stop still pending from the last failure belongs to that request.
    RunPendingStop();
    m_current = context;
    m_busy = true;
    try
    {
        m_output = OutputReservation::Reserve(m_current.target);
        m_current.target = m_output.GetPath();
        StartEngine(m_current);
        OnEngineStarted();
    }
    catch (const FileSystem::Exception&)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information();
        OnDirectoryError();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information();
        OnError(Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception()));
    }
}

void ConvertingManagerImpl::Stop()
{
    if (m_busy && IsEngineConverting())
        StopEngine();
}

void ConvertingManagerImpl::OnDirectoryError()
{
    const QPointer<ConvertingManagerImpl> alive(this);
    m_result->Process(m_current, DestinationDirError);
    if (alive)
        Finish(DestinationDirError);
}

void ConvertingManagerImpl::Finish(StopReason reason)
{
    if (reason != Finished)
        m_output.Release();
    m_output = OutputReservation();
    const ConvertationContext finished = m_current;
    m_current = ConvertationContext();
    m_busy = false;
    emit m_owner.ConvertationFinished(finished, reason);
}

void ConvertingManagerImpl::OnStart(const ConvertationContext&)
{
    m_progress->OnStart(m_current);
}

void ConvertingManagerImpl::OnProgress(float progress, std::chrono::microseconds elapsed,
                                       std::chrono::microseconds remaining)
{
    m_progress->Process(progress, TimeOfDay(elapsed), TimeOfDay(remaining));
}

void ConvertingManagerImpl::OnPause()
{
    m_progress->OnPause();
}

void ConvertingManagerImpl::OnResume()
{
    m_progress->OnResume();
}

void ConvertingManagerImpl::OnStop(StopReason reason)
{
    m_progress->OnStop();
    // The result strategy may run a dialog of its own; this converter may be gone after it.
    const QPointer<ConvertingManagerImpl> alive(this);
    m_result->Process(m_current, reason);
    if (alive)
        Finish(reason);
}

void ConvertingManagerImpl::OnError(const Proc::ProcessingError& error)
{
    // The progress dialog goes once the error strategy's alert runs its own loop (or right after
    // this call); the timer dies with this object, which then stops the progress itself.
    m_stopPending = true;
    QTimer::singleShot(0, this, [this] { RunPendingStop(); });
    const QPointer<ConvertingManagerImpl> alive(this);
    m_error->Process(m_current, error);
    if (alive)
        Finish(Failed);
}

void ConvertingManagerImpl::RunPendingStop()
{
    if (!m_stopPending)
        return;
    m_stopPending = false;
    m_progress->OnStop();
}
}
