/*
 * Passes saves through a mutex-guarded queue to one worker thread, which is what keeps them in
 * order. The worker writes each file and posts the outcome back as a queued call on the saver's
 * thread. Destroying the saver blocks until the queue is written.
 */
#include "Korvel/Rv/Module/Editing/UI/FrameSaver.h"

#include "UtilImage/NewImageFile.h"

#include <QDir>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Korvel::Rv::Module::Editing::UI
{
struct FrameSaver::Impl
{
    explicit Impl(FrameSaver* owner) : owner(owner) {}

    ~Impl()
    {
        {
            // Setting the flag under the mutex keeps the worker from missing the wake-up between
            // testing its condition and going to sleep.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable())
            worker.join();
    }

    void Push(Job job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
            // The thread starts with the first save, so a saver that is never used costs none.
            if (!worker.joinable())
                worker = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    void Run()
    {
        for (;;)
        {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // Jobs are taken before the stop flag counts: the worker leaves only when stopping
                // is set and the queue is empty.
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs without the lock, so Save can queue more jobs during a slow write.
            Write(job);
        }
    }

    // Runs on the worker; the answer is posted to the owner's thread and dropped when the owner
    // is gone by then.
    void Write(const Job& job)
    {
        QString path;
        QString reason;
        try
        {
            QDir().mkpath(job.folder);
            path = ImageFiles::WriteImageAsNewFile(job.image, job.folder, job.baseName, job.extension, job.quality);
        }
        catch (const ImageFiles::NewImageFileError& error)
        {
            reason = QString::fromStdString(error.what());
        }
        FrameSaver* target = owner;
        QMetaObject::invokeMethod(
            owner,
            [target, path, reason, folder = job.folder] {
                if (reason.isEmpty())
                    emit target->Saved(path);
                else
                    emit target->Failed(folder, reason);
            },
            Qt::QueuedConnection);
    }

    FrameSaver* owner;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread worker;
};

FrameSaver::FrameSaver(QObject* parent) : QObject(parent), m_impl(std::make_unique<Impl>(this)) {}

// Answers posted while the worker drains the queue are discarded with the QObject, so those saves
// emit no signal.
FrameSaver::~FrameSaver() = default;

void FrameSaver::Save(Job job)
{
    m_impl->Push(std::move(job));
}
}
