#include "AccessibilityBus.h"
#include "Native/AtspiAccessibility.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QVariant>

#include <unistd.h>

namespace Native
{
namespace
{
constexpr int kBusQueryTimeoutMs = 1000;
const char kProbeConnection[] = "lumetra-accessibility-probe";

QVariant ReadProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                      const QString& interface, const QString& name)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusQueryTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The switch of the desktop's accessibility settings (on the session bus).
bool AssistiveTechnologiesOn()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return false;
    for (const char* name : {"IsEnabled", "ScreenReaderEnabled"})
        if (ReadProperty(session, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                         QStringLiteral("org.a11y.Status"), QString::fromLatin1(name))
                .toBool())
            return true;
    return false;
}

const char kRegistryConnection[] = "lumetra-accessibility-registry";

// The bus names of the registered programs (the registry's children).
std::optional<QStringList> RegistryChildren(const QDBusConnection& bus, int timeoutMs)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"),
        QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QDBusArgument children = reply.arguments().first().value<QDBusArgument>();
    QStringList owners;
    children.beginArray();
    while (!children.atEnd())
    {
        QString owner;
        QDBusObjectPath path;
        children.beginStructure();
        children >> owner >> path;
        children.endStructure();
        owners << owner;
    }
    children.endArray();
    return owners;
}

// Whether a program other than this one has registered its tree on the accessibility bus.
bool OtherProgramsPublish(const QDBusConnection& bus)
{
    const QStringList owners = RegistryChildren(bus, kBusQueryTimeoutMs).value_or(QStringList());
    for (const QString& owner : owners)
    {
        const QDBusMessage pidCall = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
        const QDBusReply<uint> pid = bus.call(QDBusMessage(pidCall) << owner, QDBus::Block, kBusQueryTimeoutMs);
        if (pid.isValid() && static_cast<pid_t>(pid.value()) != getpid())
            return true;
    }
    return false;
}
}

std::string AccessibilityBusAddress(int timeoutMs)
{
    const QByteArray fromEnvironment = qgetenv("AT_SPI_BUS_ADDRESS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment.toStdString();
    // Without a session bus address libdbus would try to start one; there is nothing to ask.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return {};
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                             QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> reply = session.call(call, QDBus::Block, timeoutMs);
    return reply.isValid() ? reply.value().toStdString() : std::string();
}

bool IsAccessibilityEnabled()
{
    const std::string address = AccessibilityBusAddress(kBusQueryTimeoutMs);
    if (address.empty())
        return false;
    bool enabled = false;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), kProbeConnection);
        if (bus.isConnected())
            enabled = AssistiveTechnologiesOn() || OtherProgramsPublish(bus);
    }
    QDBusConnection::disconnectFromBus(kProbeConnection);
    return enabled;
}

bool AccessibilityBusAnswers(const std::string& address)
{
    bool answers = false;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), kProbeConnection);
        if (bus.isConnected())
        {
            const QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
            const QDBusReply<bool> reply =
                bus.call(QDBusMessage(call) << QStringLiteral("org.a11y.atspi.Registry"), QDBus::Block, kBusQueryTimeoutMs);
            answers = reply.isValid();
        }
    }
    QDBusConnection::disconnectFromBus(kProbeConnection);
    return answers;
}

std::optional<QStringList> RegisteredPrograms(const std::string& address, int timeoutMs)
{
    QDBusConnection bus(kRegistryConnection);
    if (!bus.isConnected())
    {
        QDBusConnection::disconnectFromBus(kRegistryConnection);
        bus = QDBusConnection::connectToBus(QString::fromStdString(address), kRegistryConnection);
    }
    if (!bus.isConnected())
        return std::nullopt;
    return RegistryChildren(bus, timeoutMs);
}
}
