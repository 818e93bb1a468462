/*
 * Starts a dbus-daemon with its own configuration and reads its address from its output. Any
 * failure on the way leaves m_address empty, which is how callers notice it.
 */
#include "PrivateBus.h"

#include <QFile>

namespace Korvel::Testing
{
namespace
{
const char CONFIGURATION[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
constexpr int START_TIMEOUT_MS = 10000;
}

PrivateBus::PrivateBus()
{
    const QString configuration = m_folder.filePath("bus.conf");
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(CONFIGURATION) < 0)
        return;
    file.close();
    m_daemon.start("dbus-daemon", {"--config-file=" + configuration, "--nofork", "--print-address"});
    if (!m_daemon.waitForStarted(START_TIMEOUT_MS))
        return;
    // Waits until a whole line has arrived, since the address may come in pieces; a timeout or the
    // daemon's exit ends the loop.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(START_TIMEOUT_MS))
    {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    // A daemon that ignores the polite request is killed, and the last wait collects it.
    if (!m_daemon.waitForFinished(START_TIMEOUT_MS))
        m_daemon.kill();
    m_daemon.waitForFinished(START_TIMEOUT_MS);
}
}
