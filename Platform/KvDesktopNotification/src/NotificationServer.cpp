/*
 * Stands between the presenters and the notification server. Notify goes to the test sink when one
 * is set, otherwise to the session bus after subscribing to its signals. Answers from the bus
 * slots and from the Deliver functions take the same road: a queued call emits the Qt signal, so
 * presenters hear them from the event loop of the object's thread. One mutex guards the server
 * pointer and the test sink.
 */
#include "NotificationServer.h"

#include "DBusNotificationSink.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QPointer>
#include <QThread>

#include <glog/logging.h>

#include <mutex>

namespace Korvel::DesktopNotification
{
namespace
{
std::mutex g_mutex;
// Becomes null by itself when the application deletes the server, so Instance makes a new one for
// a later application object.
QPointer<NotificationServer> g_server;
std::shared_ptr<INotificationSink> g_testSink;

std::shared_ptr<INotificationSink> CurrentSink()
{
    // Returns a reference-counted copy, so the lock is released before the sink runs and the sink
    // stays alive during the call even if a test replaces it.
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_testSink;
}
}

void SetSinkForTests(std::shared_ptr<INotificationSink> sink)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_testSink = std::move(sink);
}

void DeliverActionInvoked(std::uint32_t id, const QString& actionKey)
{
    // Without a server object no notification was sent through it, so the answer is dropped
    // instead of creating one.
    if (NotificationServer* server = NotificationServer::Existing())
        server->PostActionInvoked(id, actionKey);
}

void DeliverNotificationClosed(std::uint32_t id, std::uint32_t reason)
{
    if (NotificationServer* server = NotificationServer::Existing())
        server->PostNotificationClosed(id, reason);
}

NotificationServer* NotificationServer::Instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_server)
    {
        auto* server = new NotificationServer;
        // Must come before setParent: Qt does not move an object that has a parent, and parent and
        // child must live in the same thread.
        server->moveToThread(application->thread());
        server->setParent(application);
        g_server = server;
    }
    return g_server.data();
}

NotificationServer* NotificationServer::Existing()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_server.data();
}

NotificationServer::NotificationServer() = default;

NotificationServer::~NotificationServer() = default;

std::uint32_t NotificationServer::Notify(const NotifyRequest& request)
{
    if (const std::shared_ptr<INotificationSink> sink = CurrentSink())
        return sink->Notify(request);
    // Subscribes before sending, so that even a very quick answer is heard.
    ListenToBus();
    return DBusNotificationSink().Notify(request);
}

void NotificationServer::PostActionInvoked(std::uint32_t id, const QString& actionKey)
{
    // Queued even when called on the GUI thread, so no handler runs inside the caller. The
    // arguments are captured by value because the caller's are gone by then.
    QMetaObject::invokeMethod(
        this, [this, id, actionKey] { emit ActionInvoked(id, actionKey); }, Qt::QueuedConnection);
}

void NotificationServer::PostNotificationClosed(std::uint32_t id, std::uint32_t reason)
{
    QMetaObject::invokeMethod(
        this, [this, id, reason] { emit NotificationClosed(id, reason); }, Qt::QueuedConnection);
}

void NotificationServer::OnBusActionInvoked(uint id, const QString& actionKey)
{
    PostActionInvoked(id, actionKey);
}

void NotificationServer::OnBusNotificationClosed(uint id, uint reason)
{
    PostNotificationClosed(id, reason);
}

// The server's signals go to every client on the bus; presenters pick the ids they showed.
void NotificationServer::ListenToBus()
{
    // Connecting a second time would deliver each bus signal twice.
    if (m_listeningToBus)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Leaves the flag unset, so the next notification tries again.
    if (!bus.isConnected())
        return;
    const bool actions = bus.connect(NOTIFICATIONS_SERVICE, NOTIFICATIONS_PATH, NOTIFICATIONS_INTERFACE,
                                     "ActionInvoked", this, SLOT(OnBusActionInvoked(uint, QString)));
    const bool closes = bus.connect(NOTIFICATIONS_SERVICE, NOTIFICATIONS_PATH, NOTIFICATIONS_INTERFACE,
                                    "NotificationClosed", this, SLOT(OnBusNotificationClosed(uint, uint)));
    if (!actions || !closes)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot listen to the notification server's answers";
    m_listeningToBus = true;
}
}
