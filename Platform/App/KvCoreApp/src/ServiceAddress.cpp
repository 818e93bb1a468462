/*
 * Accepts https with any host, and plain http only for the one literal IPv4 loopback host, so http
 * to localhost is refused.
 */
#include "Korvel/App/ServiceAddress.h"

namespace Korvel::App
{
bool IsSecureServiceAddress(const QUrl& address)
{
    // A user name or password in the address rules it out even over https.
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && address.host() == QLatin1String("127.0.0.1");
}
}
