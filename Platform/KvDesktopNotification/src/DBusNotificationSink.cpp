/*
 * Sends one Notify call to the session bus and waits for the id the server gives the notification.
 * With no bus, an error reply or an empty one, it returns 0, which callers take as not shown.
 */
#include "DBusNotificationSink.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <glog/logging.h>

#include <atomic>

namespace Korvel::DesktopNotification
{
namespace
{
// A notification server answers at once; a hanging one must not hold the GUI thread long.
constexpr int NOTIFY_TIMEOUT_MS = 2000;

std::atomic<bool> g_missingServerReported{false};
}

std::uint32_t DBusNotificationSink::Notify(const NotifyRequest& request)
{
    QString failure;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
    {
        QDBusMessage call = QDBusMessage::createMethodCall(NOTIFICATIONS_SERVICE, NOTIFICATIONS_PATH,
                                                           NOTIFICATIONS_INTERFACE, "Notify");
        // D-Bus matches arguments by order and type, so the casts give exactly the unsigned and
        // signed 32-bit integers Notify expects.
        call << request.appName << static_cast<uint>(request.replacesId) << request.appIcon << request.summary
             << request.body << request.actions << request.hints << static_cast<int>(request.expireTimeout);
        const QDBusMessage reply = bus.call(call, QDBus::Block, NOTIFY_TIMEOUT_MS);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return reply.arguments().constFirst().toUInt();
        failure = reply.errorName() + ": " + reply.errorMessage();
    }
    else
        failure = QStringLiteral("no session bus");
    // The exchange lets just one caller see false, so even concurrent failures log once.
    if (!g_missingServerReported.exchange(true))
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no desktop notification server (" << failure.toStdString()
                     << "); notifications are dropped";
    return 0;
}
}
