#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <memory>

namespace Korvel::DesktopNotification
{
// One call of org.freedesktop.Notifications.Notify, with the presenter that makes it.
struct NotifyRequest
{
    QString presenterName;
    QString appName;
    std::uint32_t replacesId = 0;
    QString appIcon;
    QString summary;
    // The notification's text escaped for the server's markup.
    QString body;
    // Pairs of action key and label: always "default" (a click on the notification), then
    // "accept" with the accept text when there is one.
    QStringList actions;
    QVariantMap hints;
    std::int32_t expireTimeout = -1;
};

// Where presenters send their notifications: the session bus's notification server, or a
// test's sink.
class INotificationSink
{
public:
    virtual ~INotificationSink() = default;
    // Shows (or, with a replaces id, replaces) a notification; returns its id, 0 when it could
    // not be shown.
    virtual std::uint32_t Notify(const NotifyRequest& request) = 0;
};

// Tests only: sends every notification to `sink` instead of the session bus; null goes back
// to the session bus.
void SetSinkForTests(std::shared_ptr<INotificationSink> sink);

// The server's two answers, as its ActionInvoked and NotificationClosed signals carry them.
// They reach the presenters on the GUI thread, later, never inside this call; callable from
// any thread. Tests call them to answer as the user would. Close reasons: 1 expired,
// 2 dismissed by the user, 3 closed by a call, 4 undefined.
void DeliverActionInvoked(std::uint32_t id, const QString& actionKey);
void DeliverNotificationClosed(std::uint32_t id, std::uint32_t reason);
}
