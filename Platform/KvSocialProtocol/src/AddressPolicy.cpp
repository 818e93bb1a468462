/*
 * Decides which addresses may be contacted, with the same-service and picture-host checks both
 * building on IsSafeServiceAddress.
 */
#include "AddressPolicy.h"

#include <Korvel/App/ServiceAddress.h>

#include <QStringList>

namespace Korvel::Social
{
bool IsSafeServiceAddress(const QUrl& address)
{
    return Korvel::App::IsSecureServiceAddress(address);
}

bool IsSameServiceAddress(const QUrl& address, const QUrl& service)
{
    // Default ports are filled in before comparing, so an https address without a port matches one
    // that spells out 443.
    return IsSafeServiceAddress(address) && address.scheme() == service.scheme() &&
           address.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
           address.port(address.scheme() == QLatin1String("https") ? 443 : 80) ==
               service.port(service.scheme() == QLatin1String("https") ? 443 : 80);
}

bool IsAllowedPictureAddress(const QUrl& address, const QString& hosts)
{
    if (!IsSafeServiceAddress(address))
        return false;
    const QString host = address.host().toLower();
    for (QString allowed : hosts.split(QLatin1Char(','), Qt::SkipEmptyParts))
    {
        allowed = allowed.trimmed().toLower();
        // The added dot keeps matches on label boundaries: "img.test" admits "a.img.test" but not
        // "myimg.test".
        if (!allowed.isEmpty() && (host == allowed || host.endsWith(QLatin1Char('.') + allowed)))
            return true;
    }
    return false;
}
}
