/*
 * Hands out the process-wide power backend: the one set for tests if there is one, otherwise a
 * logind backend made at the first request and kept. g_mutex guards both choices.
 */
#include "Korvel/App/IPowerBackend.h"

#include "Korvel/App/LogindPowerBackend.h"

#include <QDBusConnection>

#include <mutex>

namespace Korvel::App
{
namespace
{
std::mutex g_mutex;
std::shared_ptr<IPowerBackend> g_testBackend;

QDBusConnection PowerBus()
{
    const QString address = qEnvironmentVariable(POWER_BUS_VARIABLE);
    if (address.isEmpty())
        return QDBusConnection::systemBus();
    // This connection name is never opened, so the backend's requests fail as disconnected.
    if (address == QLatin1String("none"))
        return QDBusConnection(QStringLiteral("lumetra-no-power-bus"));
    return QDBusConnection::connectToBus(address, QStringLiteral("lumetra-power-bus"));
}
}

std::shared_ptr<IPowerBackend> GetPowerBackend()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_testBackend)
        return g_testBackend;
    // The bus variable is read only here, once; later changes have no effect.
    static const auto defaultBackend = CreateLogindPowerBackend(PowerBus());
    return defaultBackend;
}

void SetPowerBackendForTests(std::shared_ptr<IPowerBackend> backend)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_testBackend = std::move(backend);
}
}
