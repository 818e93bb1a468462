/*
 * Drives one conversion job on a worker thread and reports to the observer on the thread that
 * built the runner. Start hands the job to the worker; whatever the worker reports is queued to
 * the receiver object, so that thread needs a running event loop. The runner counts as converting
 * until the queued end is delivered, not merely until the job returns. Job calls made from outside
 * the worker hold the job mutex, while the worker itself runs the job without it.
 */
#include "JobRunner.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcessingError.h>
#include <Korvel/Time/SteadyClock.h>

#include <QMetaObject>
#include <QPointer>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

namespace Korvel::Rv::Converting
{
struct JobRunner::Impl : IConversionJobEvents
{
    std::shared_ptr<Time::IClock> clock;
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    // Only touched on the receiver's thread.
    IConverterObserver* observer = nullptr;
    // These flags and the run counter have no lock. The queued callbacks change or read them on
    // the receiver's thread, so the public calls that use them belong on that thread too.
    bool converting = false;
    bool paused = false;
    // Counts the jobs started; a pause or resume heard after its job's end is dropped.
    unsigned run = 0;

    // Guards the `job` pointer. The worker does not take it while running, so Pause, Resume and
    // Stop can reach a job in progress.
    mutable std::mutex jobMutex;
    std::unique_ptr<IConversionJob> job;
    std::thread worker;
    ConvertationContext context;
    Time::IClock::time_point startTime;

    // Queues `call` to the receiver's thread; it runs with the observer registered then.
    void Post(std::function<void(IConverterObserver&)> call)
    {
        QMetaObject::invokeMethod(
            receiver.get(),
            [this, call = std::move(call)] {
                if (observer)
                    call(*observer);
            },
            Qt::QueuedConnection);
    }

    // Queues a call the user's own request caused; it is dropped when the job it concerns has ended
    // by the time it is delivered (a Cancel pressed as the export ends must ask nothing).
    void PostWhileRunning(std::function<void(IConverterObserver&)> call)
    {
        QMetaObject::invokeMethod(
            receiver.get(),
            [this, call = std::move(call), requested = run] {
                // A pause asked for in run 3 but delivered when run 4 has started fails the last
                // test and is dropped.
                if (observer && converting && run == requested)
                    call(*observer);
            },
            Qt::QueuedConnection);
    }

    // Queues the end of the job: the runner is idle again before the observer hears of it.
    void PostEnd(std::function<void(IConverterObserver&)> call)
    {
        QMetaObject::invokeMethod(
            receiver.get(),
            [this, call = std::move(call)] {
                // Cleared even without an observer, or the runner would refuse every later job.
                // Because it is cleared before the call, an observer may start the next job from
                // within OnStop or OnError.
                converting = false;
                paused = false;
                if (observer)
                    call(*observer);
            },
            Qt::QueuedConnection);
    }

    void OnJobStarted() override
    {
        Post([context = context](IConverterObserver& o) { o.OnStart(context); });
    }

    void OnJobProgress(float progress) override
    {
        progress = std::clamp(progress, 0.0f, 1.0f);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(clock->Now() - startTime);
        // Assumes the rest goes at the average speed so far: 10 s elapsed at 0.25 gives 10 * 0.75
        // / 0.25 = 30 s remaining. At progress 0 there is no speed to go by, and -1 is reported.
        const auto remaining = progress > 0.0f
                                   ? std::chrono::microseconds(static_cast<std::int64_t>(
                                         static_cast<double>(elapsed.count()) * (1.0 - progress) / progress))
                                   : std::chrono::microseconds(-1);
        Post([progress, elapsed, remaining](IConverterObserver& o) { o.OnProgress(progress, elapsed, remaining); });
    }

    // The worker's whole body. An exception leaving a std::thread would terminate the process, so
    // whatever the job throws becomes an OnError; each job thus posts one end, either OnStop or
    // OnError.
    void RunJob(IConversionJob* running)
    {
        try
        {
            const IConverterObserver::StopReason reason = running->Run(*this);
            PostEnd([reason](IConverterObserver& o) { o.OnStop(reason); });
        }
        catch (...)
        {
            const Proc::ProcessingError error = Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception());
            LOG(ERROR) << "Conversion failed (code " << error.GetErrorCode() << "): " << error.GetDescription();
            PostEnd([error](IConverterObserver& o) { o.OnError(error); });
        }
    }

    void Join()
    {
        if (worker.joinable())
            worker.join();
    }
};

JobRunner::JobRunner(std::shared_ptr<Time::IClock> clock) : m_impl(std::make_shared<Impl>())
{
    m_impl->clock = clock ? std::move(clock) : std::make_shared<Time::SteadyClock>();
}

JobRunner::~JobRunner()
{
    m_impl->observer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_impl->jobMutex);
        if (m_impl->job)
            m_impl->job->Stop();
    }
    // The worker may post to the receiver until it returns, so the join must come before the
    // receiver is destroyed.
    m_impl->Join();
    // Callbacks still queued die with their receiver.
    m_impl->receiver.reset();
}

void JobRunner::RegisterEventHandler(IConverterObserver* observer)
{
    m_impl->observer = observer;
}

void JobRunner::UnregisterEventHandler(IConverterObserver* observer)
{
    // An observer that has already been replaced cannot remove its successor.
    if (m_impl->observer == observer)
        m_impl->observer = nullptr;
}

void JobRunner::Start(std::unique_ptr<IConversionJob> job, const ConvertationContext& context)
{
    if (!job)
        boost::throw_exception(Korvel::AddStack(Korvel::Exception() << Korvel::TagDescription("No conversion job")),
                               BOOST_CURRENT_LOCATION);
    if (m_impl->converting)
        boost::throw_exception(
            Korvel::AddStack(Korvel::Exception() << Korvel::TagDescription("A conversion is running already")),
            BOOST_CURRENT_LOCATION);
    // The previous worker has posted its end but may not have been joined yet, and assigning to a
    // joinable std::thread terminates the process. Joining also ends its use of the old job before
    // that is replaced below.
    m_impl->Join();
    std::lock_guard<std::mutex> lock(m_impl->jobMutex);
    m_impl->job = std::move(job);
    m_impl->context = context;
    // Job, context and start time are set before the thread is created, so the worker can read
    // them without the lock.
    m_impl->startTime = m_impl->clock->Now();
    m_impl->converting = true;
    m_impl->paused = false;
    ++m_impl->run;
    // A plain pointer is enough: the job is replaced or reset only after the worker has been
    // joined.
    IConversionJob* running = m_impl->job.get();
    Impl* impl = m_impl.get();
    m_impl->worker = std::thread([impl, running] { impl->RunJob(running); });
}

bool JobRunner::IsConverting() const
{
    return m_impl->converting;
}

int JobRunner::GetAccelerationType() const
{
    std::lock_guard<std::mutex> lock(m_impl->jobMutex);
    return m_impl->job ? m_impl->job->GetAccelerationType() : 0;
}

void JobRunner::Pause()
{
    // While converting is true a job is present, so the pointer needs no check below. A second
    // Pause does nothing and causes no second OnPause.
    if (!m_impl->converting || m_impl->paused)
        return;
    m_impl->paused = true;
    {
        std::lock_guard<std::mutex> lock(m_impl->jobMutex);
        m_impl->job->Pause();
    }
    m_impl->PostWhileRunning([](IConverterObserver& o) { o.OnPause(); });
}

void JobRunner::Resume()
{
    if (!m_impl->converting || !m_impl->paused)
        return;
    m_impl->paused = false;
    {
        std::lock_guard<std::mutex> lock(m_impl->jobMutex);
        m_impl->job->Resume();
    }
    m_impl->PostWhileRunning([](IConverterObserver& o) { o.OnResume(); });
}

void JobRunner::Stop()
{
    // Only passes the request on. The runner stays converting until the job's end is delivered, so
    // a Start right after Stop still throws.
    if (!m_impl->converting)
        return;
    std::lock_guard<std::mutex> lock(m_impl->jobMutex);
    m_impl->job->Stop();
}

void JobRunner::Reset()
{
    // A running job is left alone; it has to be stopped and its end delivered before Reset has an
    // effect.
    if (m_impl->converting)
        return;
    m_impl->Join();
    std::lock_guard<std::mutex> lock(m_impl->jobMutex);
    m_impl->job.reset();
    m_impl->context = ConvertationContext();
}
}
