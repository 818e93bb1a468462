#include "QueueStoreThread.h"

#include "MixpanelTracker/MixpanelDatabaseHelper.h"

#include <QMetaObject>

#include <utility>

namespace Korvel::Rv::Service::MixpanelTracker
{
QueueStoreThread::QueueStoreThread(const QString& path)
    : m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("UsageQueueStore"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
    Post([this, path] { m_store = std::make_unique<MixpanelDatabaseHelper>(path); });
}

QueueStoreThread::~QueueStoreThread()
{
    Post([this] {
        m_store.reset();
        m_thread.quit();
    });
    m_thread.wait();
}

void QueueStoreThread::Run(Job job)
{
    Post([this, job = std::move(job)] { job(*m_store); });
}

void QueueStoreThread::Post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}
}
