#include "MixpanelTracker/MixpanelTrackerManager.h"

#include "MixpanelTracker/MixpanelDatabaseHelper.h"
#include "QueueStoreThread.h"

#include "Korvel/Util/FunctorExecutionForwarder.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <utility>

namespace Korvel::Rv::Service::MixpanelTracker
{
struct MixpanelTrackerManager::Impl
{
    Impl(std::function<bool()> allowed, const QString& path)
        : isAllowed(std::move(allowed))
        , store(path)
    {
    }

    std::function<bool()> isAllowed;
    Util::FunctorExecutionForwarder forwarder;
    QNetworkAccessManager* network = new QNetworkAccessManager;
    QEventLoop waitLoop;
    std::atomic<long long> pending{0};
    bool online = false;
    // Row ids of the stored events whose request is open.
    QSet<qint64> inFlight;
    // Row ids of accepted events until the store has deleted them: a reading of the queue made
    // before the deletion still holds them, and they must not go out again.
    QSet<qint64> accepted;
    // Last: its jobs use the members above, and its destruction runs the jobs still queued.
    QueueStoreThread store;

    bool Allowed() const { return isAllowed && isAllowed(); }

    // The event is stored first and sent once it is, so that a process that ends while the
    // request is open leaves it queued.
    void SendFresh(const QString& url)
    {
        if (!Allowed())
        {
            --pending;
            return;
        }
        store.Run([this, url](MixpanelDatabaseHelper& queue) {
            const qint64 rowId = queue.AddEventToDatabase(url);
            forwarder.Forward([this, url, rowId] { IssueFresh(url, rowId); });
        });
    }

    void IssueFresh(const QString& url, qint64 rowId)
    {
        // Statistics turned off while the event was stored: the queue is emptied, nothing goes out.
        if (!Allowed())
        {
            --pending;
            return;
        }
        Issue(url, rowId);
    }

    // Sends the stored events not already on their way, stopping once a failure came.
    void SendStored()
    {
        if (!Allowed())
            return;
        store.Run([this](MixpanelDatabaseHelper& queue) {
            const QList<MixpanelDatabaseHelper::StoredEvent> events = queue.GetExistedEvents();
            forwarder.Forward([this, events] { IssueStored(events); });
        });
    }

    void IssueStored(const QList<MixpanelDatabaseHelper::StoredEvent>& events)
    {
        // Statistics may have been turned off, and the queue emptied, while it was read.
        if (!Allowed())
            return;
        for (const MixpanelDatabaseHelper::StoredEvent& event : events)
        {
            if (!online)
                break;
            if (inFlight.contains(event.first) || accepted.contains(event.first))
                continue;
            ++pending;
            Issue(event.second, event.first);
        }
    }

    void Issue(const QString& url, qint64 rowId)
    {
        if (rowId >= 0)
            inFlight.insert(rowId);
        QNetworkReply* reply = network->get(QNetworkRequest(QUrl(url, QUrl::TolerantMode)));
        QObject::connect(reply, &QNetworkReply::finished, &forwarder, [this, reply, rowId] { OnReply(reply, rowId); });
    }

    void OnReply(QNetworkReply* reply, qint64 rowId)
    {
        inFlight.remove(rowId);
        const bool accepted = reply->error() == QNetworkReply::NoError && reply->readAll() == "1";
        if (accepted && rowId >= 0)
            Delete(rowId);
        if (accepted != online)
        {
            online = accepted;
            if (online)
                SendStored();
        }
        --pending;
        reply->deleteLater();
        if (waitLoop.isRunning())
            waitLoop.exit(0);
    }

    void Delete(qint64 rowId)
    {
        accepted.insert(rowId);
        store.Run([this, rowId](MixpanelDatabaseHelper& queue) {
            queue.DeleteEvent(rowId);
            forwarder.Forward([this, rowId] { accepted.remove(rowId); });
        });
    }
};

QString MixpanelTrackerManager::DefaultDatabasePath()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                    QStringLiteral("/Mixpanel/MixpanelDatabase.db"));
}

MixpanelTrackerManager::MixpanelTrackerManager(std::function<bool()> isAllowed, const QString& databasePath)
    : m_impl(new Impl(std::move(isAllowed), databasePath))
{
    // What an earlier run left behind waits for the first event the service accepts.
}

MixpanelTrackerManager::~MixpanelTrackerManager()
{
    if (m_impl->pending != 0)
    {
        // The bound of the wait needs no precision: the answer usually ends it long before.
        QTimer::singleShot(WAIT_MS, Qt::CoarseTimer, &m_impl->waitLoop, &QEventLoop::quit);
        m_impl->waitLoop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Disconnects the open requests from this manager before they are abandoned.
    QObject::disconnect(m_impl->network, nullptr, nullptr, nullptr);
    for (QNetworkReply* reply : m_impl->network->findChildren<QNetworkReply*>())
        reply->disconnect(&m_impl->forwarder);
    m_impl->network->deleteLater();
}

void MixpanelTrackerManager::SendEventToMixpanel(const QString& url)
{
    ++m_impl->pending;
    Impl* impl = m_impl.get();
    impl->forwarder.Forward([impl, url] { impl->SendFresh(url); });
}

void MixpanelTrackerManager::ClearQueue()
{
    m_impl->store.Run([](MixpanelDatabaseHelper& queue) { queue.DeleteAllEvents(); });
}
}
