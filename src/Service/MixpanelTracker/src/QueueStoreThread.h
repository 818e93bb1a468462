#pragma once

#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace Korvel::Rv::Service::MixpanelTracker
{
class MixpanelDatabaseHelper;

// The queue file on a thread of its own: each write waits for the disk (and for another program
// that holds the file locked), which must not hold up the thread that sends and answers. Jobs
// run one at a time in the order they were given, from any thread. The store is opened before
// the first job and closed after the last, both on that thread; destruction runs every job given
// so far first.
class QueueStoreThread
{
public:
    using Job = std::function<void(MixpanelDatabaseHelper& store)>;

    explicit QueueStoreThread(const QString& path);
    ~QueueStoreThread();
    QueueStoreThread(const QueueStoreThread&) = delete;
    QueueStoreThread& operator=(const QueueStoreThread&) = delete;

    void Run(Job job);

private:
    void Post(std::function<void()> work);

    QThread m_thread;
    // Lives on m_thread; the jobs are queued calls on it.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<MixpanelDatabaseHelper> m_store;
};
}
