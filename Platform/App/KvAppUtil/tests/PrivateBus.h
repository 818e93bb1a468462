#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace Korvel::Testing
{
// A D-Bus daemon of the test's own (dbus-daemon with a private configuration that lets anybody
// own any name), stopped when the object goes. Address() is empty when it could not start.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& Address() const { return m_address; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};
}
