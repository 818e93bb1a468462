/*
 * Feeds queued requests to an extractor on one worker thread and passes the outcomes to event
 * objects. Push adds a task under the mutex and wakes the worker, which moves the front task into
 * the current* fields, runs it unlocked and clears its id and event again. Every delivery goes
 * through Notify, which drops the lock during the callback and marks it with `delivering`. Remove
 * and RemoveAll silence a running task by clearing currentEvent and then wait on that mark. The
 * destructor ends the worker by interrupting it and pushing an empty task.
 */
#include <Korvel/ClientAPI/MediaInfoExtractorQueue.h>

#include <Korvel/Core/StackDebugInfo.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcessingError.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/thread/thread.hpp>
#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Korvel::ClientAPI
{
struct MediaInfoExtractorQueue::Impl
{
    // The id stays 0 until Push assigns one under the lock; 0 therefore never names a task that
    // was just queued first.
    struct Task
    {
        unsigned int id = 0;
        ioPath path;
        Core::Property params;
        IMediaInfoExtractorEvent* event = nullptr;
    };

    explicit Impl(const boost::intrusive_ptr<IMediaInfoExtractor>& queueExtractor) : extractor(queueExtractor)
    {
        // Started in the constructor body, when all members are initialised, because the new
        // thread uses the mutex, the list and the condition variables at once.
        worker = std::make_unique<boost::thread>([this] { Thread(); });
    }

    unsigned int Push(IMediaInfoExtractorEvent* event, const ioPath& path, const Core::Property& params, bool front)
    {
        // The path and parameters are copied before locking, which keeps the critical section
        // short. The id is given under the lock: PushBack followed by PushFront on a new queue
        // returns 1 and 2, and if neither has started the list holds 2, 1.
        Task task{0, path, params, event};
        std::lock_guard<std::mutex> lock(mutex);
        task.id = ++idCounter;
        const unsigned int id = task.id;
        if (front)
            tasks.push_front(std::move(task));
        else
            tasks.push_back(std::move(task));
        taskAvailable.notify_one();
        return id;
    }

    void Thread()
    {
        Korvel::Core::StackDebugInfo::Descr scope(__FILE__, "Thread");
        {
            // OnWorkerThread reads workerId under the same mutex. Until this assignment it is the
            // default id, which equals that of no running thread.
            std::lock_guard<std::mutex> lock(mutex);
            workerId = boost::this_thread::get_id();
        }
        try
        {
            for (;;)
            {
                std::unique_lock<std::mutex> lock(mutex);
                taskAvailable.wait(lock, [this] { return !tasks.empty(); });
                // Taking the task off the list and setting currentTaskId happen under one lock.
                // Otherwise WaitAll could see an empty list and id 0 while a task is about to run,
                // and Remove could find the task in neither place.
                Task task = std::move(tasks.front());
                tasks.pop_front();
                currentTaskId = task.id;
                currentPath = task.path;
                currentParams = task.params;
                currentEvent = task.event;
                // The destructor's interruption takes effect here, before the task just taken is
                // run, so waiting tasks are dropped without a callback. Unwinding releases the
                // lock, which the handler below needs to take again.
                boost::this_thread::interruption_point();
                lock.unlock();

                RunCurrentTask();

                lock.lock();
                currentTaskId = 0;
                currentEvent = nullptr;
                const bool empty = tasks.empty();
                lock.unlock();
                // Sleep runs without the lock, so new tasks can be pushed meanwhile; a woken
                // WaitAll checks its condition again for that reason.
                if (empty)
                {
                    extractor->Sleep();
                    allDone.notify_all();
                }
            }
        }
        catch (const boost::thread_interrupted&)
        {
            std::lock_guard<std::mutex> lock(mutex);
            currentTaskId = 0;
            currentEvent = nullptr;
            allDone.notify_all();
        }
    }

    // Any exception is logged; the worker goes on with the next task, so WaitAll never waits
    // for a loop that ended.
    void RunCurrentTask()
    {
        try
        {
            extractor->Wake();
            // A task is a DVD request only if its parameters have a DVD child that is true; a
            // plain value, a missing child or false means a single file.
            const auto dvd = currentParams.IsValue() ? currentParams.end() : currentParams.FindChild(MediaSourceInfo::DVD);
            if (dvd != currentParams.end() && dvd->GetBool())
                ProcessDVDTask();
            else
                ProcessSingleFileTask();
        }
        catch (const boost::thread_interrupted&)
        {
            throw;
        }
        catch (...)
        {
            LOG(ERROR) << boost::current_exception_diagnostic_information();
        }
    }

    void ProcessSingleFileTask()
    {
        try
        {
            const boost::intrusive_ptr<const MediaSourceInfo> info = extractor->ExtractMediaInfo(currentPath, currentParams);
            std::unique_lock<std::mutex> lock(mutex);
            // A std::exception thrown by the event itself also reaches the handler below, so the
            // event is then told of a failure for the same task.
            NotifyLoggingFailures(lock, [&](IMediaInfoExtractorEvent& event) {
                event.OnSourceInfoExtracted(static_cast<int>(currentTaskId), info);
            });
        }
        catch (const std::exception&)
        {
            ReportFailure();
        }
    }

    void ProcessDVDTask()
    {
        try
        {
            extractor->ExtractMediaInfoFromDVD(
                currentPath,
                [this](IMediaInfoExtractor::IMediaInfoExtractorResult result) {
                    ProcessMediaInfoExtractorResult(result);
                },
                currentParams);
        }
        catch (const std::exception&)
        {
            ReportFailure();
        }
    }

    void ProcessMediaInfoExtractorResult(const IMediaInfoExtractor::IMediaInfoExtractorResult& result)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The task was removed or had no event: its remaining results are dropped without a log
        // entry, though the extraction itself runs on.
        if (!currentEvent)
            return;
        if (result.info)
        {
            NotifyLoggingFailures(lock, [&](IMediaInfoExtractorEvent& event) {
                event.OnSourceInfoExtracted(static_cast<int>(currentTaskId), result.info);
            });
            return;
        }
        LOG(ERROR) << "Extraction failed for path " << result.path.utf8string() << ". Details: "
                   << result.errorDescription;
        // The event gets this general code for every failed DVD result; the description goes to
        // the log.
        const Proc::ProcessingError error(Proc::TRANSCODING_ERROR_MEDIA_INFO_FAILED, "", "", 0, "", "");
        NotifyLoggingFailures(lock, [&](IMediaInfoExtractorEvent& event) {
            event.OnSourceInfoExtractFail(static_cast<int>(currentTaskId), result.path, error);
        });
    }

    // The standard exception in flight, reported to the running task's event.
    void ReportFailure()
    {
        // Has to be called from inside a catch handler, since std::current_exception is null
        // elsewhere. The conversion is done before the lock is taken.
        const Proc::ProcessingError error = Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception());
        std::unique_lock<std::mutex> lock(mutex);
        Notify(lock, [&](IMediaInfoExtractorEvent& event) {
            event.OnSourceInfoExtractFail(static_cast<int>(currentTaskId), currentPath, error);
        });
    }

    template <class Call>
    void NotifyLoggingFailures(std::unique_lock<std::mutex>& lock, Call&& call)
    {
        try
        {
            // Logged here and thrown on, so the caller still sees that the event failed.
            Notify(lock, call);
        }
        catch (...)
        {
            LOG(ERROR) << "Exception in notified object: " << boost::current_exception_diagnostic_information();
            throw;
        }
    }

    // Calls the running task's event, if it is still set, without holding the lock; `lock` is held
    // again when this returns or throws. Remove and RemoveAll wait for such a call to end.
    template <class Call>
    void Notify(std::unique_lock<std::mutex>& lock, Call&& call)
    {
        // Copied while locked, because Remove may clear currentEvent as soon as the lock is
        // released. The object must outlive the call, which the wait in Remove and RemoveAll lets
        // its owner ensure.
        IMediaInfoExtractorEvent* event = currentEvent;
        if (!event)
            return;
        delivering = true;
        lock.unlock();
        // A destructor does the cleanup so that it also happens when the callback throws;
        // otherwise `delivering` would stay true and a thread in Remove would wait forever.
        struct DeliveryEnd
        {
            Impl& impl;
            std::unique_lock<std::mutex>& lock;
            ~DeliveryEnd()
            {
                lock.lock();
                impl.delivering = false;
                impl.deliveryDone.notify_all();
            }
        } end{*this, lock};
        // The lambdas read currentTaskId and currentPath without the lock here, which works
        // because only the worker, the thread running them, writes those fields.
        call(*event);
    }

    bool OnWorkerThread() const { return boost::this_thread::get_id() == workerId; }

    // After the running task's event was cleared: waits until a callback running on another thread
    // has returned. From the worker thread (a callback calling the queue) there is nothing to wait for.
    void WaitForDeliveryEnd(std::unique_lock<std::mutex>& lock)
    {
        // A callback that waited here would wait for its own return. The caller must hold the
        // lock; the wait releases it so that DeliveryEnd can take it.
        if (!OnWorkerThread())
            deliveryDone.wait(lock, [this] { return !delivering; });
    }

    boost::intrusive_ptr<IMediaInfoExtractor> extractor;
    // 0 means that no task is running. Remove leaves this id in place, so WaitAll still waits for
    // a silenced task to finish.
    unsigned int currentTaskId = 0;
    ioPath currentPath;
    Core::Property currentParams;
    // Set by the worker and cleared by Remove, RemoveAll or the end of the task, each time under
    // the mutex; null means that results are no longer delivered.
    IMediaInfoExtractorEvent* currentEvent = nullptr;
    unsigned int idCounter = 0;
    std::mutex mutex;
    std::list<Task> tasks;
    std::unique_ptr<boost::thread> worker;
    boost::thread::id workerId;
    std::condition_variable taskAvailable;
    std::condition_variable allDone;
    std::condition_variable deliveryDone;
    bool delivering = false;
};

boost::intrusive_ptr<MediaInfoExtractorQueue> MediaInfoExtractorQueue::Create(
    const boost::intrusive_ptr<IMediaInfoExtractor>& extractor)
{
    return new MediaInfoExtractorQueue(extractor);
}

MediaInfoExtractorQueue::MediaInfoExtractorQueue(const boost::intrusive_ptr<IMediaInfoExtractor>& extractor)
{
    if (!extractor)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("")), BOOST_CURRENT_LOCATION);
    m_impl.reset(new Impl(extractor));
}

MediaInfoExtractorQueue::~MediaInfoExtractorQueue()
{
    // The interruption must come before the push. The worker sleeps on a std::condition_variable,
    // which boost's interrupt doesn't wake, so the empty task wakes it and the interruption point
    // then ends the loop. In the reverse order it could run the empty task first and sleep again,
    // leaving join waiting.
    m_impl->worker->interrupt();
    m_impl->Push(nullptr, ioPath(), Core::Property(), false);
    m_impl->worker->join();
}

unsigned int MediaInfoExtractorQueue::PushBack(IMediaInfoExtractorEvent* event, const ioPath& path,
                                               const Core::Property& params)
{
    return m_impl->Push(event, path, params, false);
}

unsigned int MediaInfoExtractorQueue::PushBack(IMediaInfoExtractorEvent* event, const ioPath& path)
{
    return PushBack(event, path, Core::Property(std::string()));
}

unsigned int MediaInfoExtractorQueue::PushFront(IMediaInfoExtractorEvent* event, const ioPath& path,
                                                const Core::Property& params)
{
    return m_impl->Push(event, path, params, true);
}

unsigned int MediaInfoExtractorQueue::PushFront(IMediaInfoExtractorEvent* event, const ioPath& path)
{
    return PushFront(event, path, Core::Property(std::string()));
}

void MediaInfoExtractorQueue::Remove(unsigned int id)
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    // The test for 0 keeps Remove(0) from matching the idle state, where currentTaskId is 0 as
    // well.
    if (id != 0 && id == m_impl->currentTaskId)
    {
        m_impl->currentEvent = nullptr;
        m_impl->WaitForDeliveryEnd(lock);
        return;
    }
    m_impl->tasks.remove_if([id](const Impl::Task& task) { return task.id == id; });
}

void MediaInfoExtractorQueue::MoveToFront(unsigned int id)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto& tasks = m_impl->tasks;
    for (auto task = tasks.begin(); task != tasks.end(); ++task)
    {
        if (task->id == id)
        {
            // splice relinks the list node, so the task keeps its id and contents and nothing is
            // copied.
            tasks.splice(tasks.begin(), tasks, task);
            return;
        }
    }
}

void MediaInfoExtractorQueue::MoveToBack(unsigned int id)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto& tasks = m_impl->tasks;
    for (auto task = tasks.begin(); task != tasks.end(); ++task)
    {
        if (task->id == id)
        {
            tasks.splice(tasks.end(), tasks, task);
            return;
        }
    }
}

void MediaInfoExtractorQueue::RemoveAll()
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    LOG(INFO) << "Removing all tasks in mediaInfo extraction queue";
    // Clearing the list and the event under one lock leaves the worker no moment to start another
    // of the old tasks in between.
    m_impl->tasks.clear();
    m_impl->currentEvent = nullptr;
    m_impl->WaitForDeliveryEnd(lock);
}

void MediaInfoExtractorQueue::WaitAll()
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    if (m_impl->OnWorkerThread())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << "called from a result callback; not waiting for itself";
        return;
    }
    // Both parts are needed, since a running task is no longer in the list.
    m_impl->allDone.wait(lock, [this] { return m_impl->tasks.empty() && m_impl->currentTaskId == 0; });
}

long MediaInfoExtractorQueue::AddRef() const
{
    return m_refCount.AddRef();
}

long MediaInfoExtractorQueue::GetRefCount() const
{
    return m_refCount.GetRefCount();
}

long MediaInfoExtractorQueue::Release() const
{
    // The count is kept in a local because the object, including m_refCount, is gone after delete.
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}
}
