#pragma once

#include <QProcess>
#include <QString>

#include <string>

namespace Native::Testing
{
// A private session bus with its own accessibility bus (at-spi-bus-launcher), so the tests
// never meet the desktop's. While it lives, AT_SPI_BUS_ADDRESS and DBUS_SESSION_BUS_ADDRESS
// of this process and the X root window's AT_SPI_BUS property point at it, and programs
// started from here publish on it.
class PrivateAccessibilityBus
{
public:
    PrivateAccessibilityBus();
    ~PrivateAccessibilityBus();
    PrivateAccessibilityBus(const PrivateAccessibilityBus&) = delete;
    PrivateAccessibilityBus& operator=(const PrivateAccessibilityBus&) = delete;

    // Empty when the buses could not be started.
    const std::string& Address() const { return m_address; }
    // Why the buses are missing, for the test's message.
    const QString& Problem() const { return m_problem; }

private:
    void Stop(QProcess& process);

    QProcess m_session;
    QProcess m_launcher;
    std::string m_address;
    bool m_rootPropertySet = false;
    QString m_problem;
    QByteArray m_previousSession;
    QByteArray m_previousAccessibility;
};
}
