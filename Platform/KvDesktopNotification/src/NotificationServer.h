#pragma once

#include "Korvel/DesktopNotification/INotificationSink.h"

#include <QObject>

#include <cstdint>
#include <memory>

namespace Korvel::DesktopNotification
{
// The process's way to the notification server: sends Notify calls to the session bus (or to
// a test's sink) and relays the server's answers as Qt signals on the GUI thread. One object
// per application object, which owns it.
class NotificationServer : public QObject
{
    Q_OBJECT

public:
    // The object of the running application, made on first use; null without an application
    // object. Call on the GUI thread.
    static NotificationServer* Instance();
    // The object if it already exists, else null; any thread.
    static NotificationServer* Existing();

    ~NotificationServer() override;

    std::uint32_t Notify(const NotifyRequest& request);

    // Emits the answer on the GUI thread from the event loop.
    void PostActionInvoked(std::uint32_t id, const QString& actionKey);
    void PostNotificationClosed(std::uint32_t id, std::uint32_t reason);

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private slots:
    void OnBusActionInvoked(uint id, const QString& actionKey);
    void OnBusNotificationClosed(uint id, uint reason);

private:
    NotificationServer();
    void ListenToBus();

    bool m_listeningToBus = false;
};
}
