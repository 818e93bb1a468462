#pragma once

#include <QString>
#include <QUrl>

namespace Korvel::Social
{
// True for an https address, and for plain http to 127.0.0.1 (services run on this machine,
// such as test servers). Credentials are sent to no other address.
bool IsSafeServiceAddress(const QUrl& address);

// True when `address` is safe as above and lies on the same scheme, host and port as `service`:
// where an address a service names (such as an upload session's) may take the credentials of it.
bool IsSameServiceAddress(const QUrl& address, const QUrl& service);

// True when `address` is safe as above and its host is one of `hosts` (comma-separated) or a
// sub-domain of one: where an account picture may be fetched from.
bool IsAllowedPictureAddress(const QUrl& address, const QString& hosts);
}
