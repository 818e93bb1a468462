/*
 * Starts a dbus-daemon, runs the accessibility bus launcher on it, and points this process's
 * environment and the X root window at the result until destruction. Each step feeds the next: the
 * daemon prints the address the launcher is started with, and the launcher then answers with the
 * accessibility address that is published last. A step that fails records its problem and returns
 * with the address still empty and the environment unchanged.
 */
#include "AccessibilityBusFixture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QThread>

namespace Native::Testing
{
namespace
{
constexpr int kStartTimeoutMs = 10000;

// A missing xprop also ends as false, because waitForFinished fails for a process that never
// started.
bool SetRootProperty(const QStringList& arguments)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), QStringList{QStringLiteral("-root")} + arguments);
    return xprop.waitForFinished(kStartTimeoutMs) && xprop.exitStatus() == QProcess::NormalExit &&
           xprop.exitCode() == 0;
}
const char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";
const char kSessionConnection[] = "lumetra-test-session";

// Asks the launcher for the accessibility bus until it answers.
QString AskAddress(const QString& sessionAddress)
{
    QString address;
    {
        // The inner block ends this handle before disconnectFromBus runs, since Qt closes a named
        // connection only once no QDBusConnection refers to it.
        const QDBusConnection session = QDBusConnection::connectToBus(sessionAddress, kSessionConnection);
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress"));
        QElapsedTimer timer;
        timer.start();
        // The limit is checked only between calls, so a call begun at 9.9 s may still block for
        // its own 2 s and end near 11.9 s.
        while (address.isEmpty() && timer.elapsed() < kStartTimeoutMs)
        {
            const QDBusReply<QString> reply = session.call(call, QDBus::Block, 2000);
            if (reply.isValid())
                address = reply.value();
            else
                QThread::msleep(20);
        }
    }
    QDBusConnection::disconnectFromBus(kSessionConnection);
    return address;
}
}

PrivateAccessibilityBus::PrivateAccessibilityBus()
    : m_previousSession(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    , m_previousAccessibility(qgetenv("AT_SPI_BUS_ADDRESS"))
{
    // With --nofork the daemon stays the child process that Stop can end; descriptor 1 is the
    // standard output read below.
    m_session.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!m_session.waitForStarted(kStartTimeoutMs))
    {
        m_problem = QStringLiteral("dbus-daemon does not start");
        return;
    }
    // Ends on a complete line, or when a wait times out or the daemon exits; readLine may then
    // give nothing, which the check below catches.
    while (!m_session.canReadLine() && m_session.waitForReadyRead(kStartTimeoutMs))
    {
    }
    const QString sessionAddress = QString::fromUtf8(m_session.readLine()).trimmed();
    if (sessionAddress.isEmpty())
    {
        m_problem = QStringLiteral("dbus-daemon printed no address");
        return;
    }

    // Without DISPLAY the launcher leaves the shared X server's root window alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress);
    m_launcher.setProcessEnvironment(environment);
    m_launcher.start(QString::fromLatin1(kLauncher), {"--launch-immediately"});
    if (!m_launcher.waitForStarted(kStartTimeoutMs))
    {
        m_problem = QStringLiteral("at-spi-bus-launcher does not start");
        return;
    }
    const QString address = AskAddress(sessionAddress);
    if (address.isEmpty())
    {
        m_problem = QStringLiteral("at-spi-bus-launcher gives no accessibility bus");
        return;
    }
    // Qt 5 programs take the bus from the root window's AT_SPI_BUS property at once; asked
    // over the session bus instead, they register before their connection is up and never
    // appear.
    if (!SetRootProperty({"-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", address}))
    {
        m_problem = QStringLiteral("xprop cannot set AT_SPI_BUS on the root window");
        return;
    }
    // Set only after xprop succeeded, so the destructor does not remove a property this object
    // never wrote.
    m_rootPropertySet = true;
    m_address = address.toStdString();
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionAddress.toUtf8());
    qputenv("AT_SPI_BUS_ADDRESS", address.toUtf8());
}

PrivateAccessibilityBus::~PrivateAccessibilityBus()
{
    if (m_rootPropertySet)
        SetRootProperty({"-remove", "AT_SPI_BUS"});
    Stop(m_launcher);
    Stop(m_session);
    // An empty saved value means the variable is unset again, not left behind as an empty string.
    for (auto [name, value] : {std::pair{"DBUS_SESSION_BUS_ADDRESS", m_previousSession},
                               std::pair{"AT_SPI_BUS_ADDRESS", m_previousAccessibility}})
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
}

// Returns at once for a process that never started; otherwise waits up to 10 s after terminate,
// and the last wait collects a killed process.
void PrivateAccessibilityBus::Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartTimeoutMs))
        process.kill();
    process.waitForFinished(kStartTimeoutMs);
}
}
