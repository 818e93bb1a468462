#pragma once

#include <QUrl>

namespace Korvel::App
{
// Whether a configured address may receive what the program sends to an online service (the
// user's messages, usage events): an https address with a host and no user name or password, or
// plain http to 127.0.0.1, a service on this machine such as a test server. Any other address
// would carry the data in clear text over the network.
bool IsSecureServiceAddress(const QUrl& address);
}
