#pragma once

#include "Korvel/DesktopNotification/INotificationSink.h"

#include <QString>

namespace Korvel::DesktopNotification
{
inline const QString NOTIFICATIONS_SERVICE = QStringLiteral("org.freedesktop.Notifications");
inline const QString NOTIFICATIONS_PATH = QStringLiteral("/org/freedesktop/Notifications");
inline const QString NOTIFICATIONS_INTERFACE = QStringLiteral("org.freedesktop.Notifications");

// Notify on the session bus's notification server. Without a bus or a server the notification
// is dropped and the process logs one WARNING, the first time.
class DBusNotificationSink : public INotificationSink
{
public:
    std::uint32_t Notify(const NotifyRequest& request) override;
};
}
