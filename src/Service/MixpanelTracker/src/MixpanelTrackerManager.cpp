#include "MixpanelTracker/MixpanelTrackerManager.h"

#include "MixpanelTracker/MixpanelDatabaseHelper.h"

#include "Korvel/Util/FunctorExecutionForwarder.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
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
    MixpanelDatabaseHelper store;
    QNetworkAccessManager* network = new QNetworkAccessManager;
    QEventLoop waitLoop;
    std::atomic<long long> pending{0};
    bool online = false;
    // Row ids of the stored events whose request is open.
    QSet<qint64> inFlight;

    bool Allowed() const { return isAllowed && isAllowed(); }

    void SendFresh(const QString& url)
    {
        if (!Allowed())
        {
            --pending;
            return;
        }
        Issue(url, store.AddEventToDatabase(url));
    }

    // Sends the stored events not already on their way; `onlyOnline`: stop once a failure came.
    void SendStored(bool onlyOnline)
    {
        if (!Allowed())
            return;
        for (const MixpanelDatabaseHelper::StoredEvent& event : store.GetExistedEvents())
        {
            if (onlyOnline && !online)
                break;
            if (inFlight.contains(event.first))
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
            store.DeleteEvent(rowId);
        if (accepted != online)
        {
            online = accepted;
            if (online)
                SendStored(true);
        }
        --pending;
        reply->deleteLater();
        if (waitLoop.isRunning())
            waitLoop.exit(0);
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
    // What an earlier run left behind goes out once the loop runs.
    Impl* impl = m_impl.get();
    impl->forwarder.Forward([impl] { impl->SendStored(false); });
}

MixpanelTrackerManager::~MixpanelTrackerManager()
{
    if (m_impl->pending != 0)
    {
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
    Impl* impl = m_impl.get();
    if (QThread::currentThread() == impl->forwarder.thread())
        impl->store.DeleteAllEvents();
    else
        impl->forwarder.Forward([impl] { impl->store.DeleteAllEvents(); });
}
}
