#pragma once

#include <Korvel/Social/RequestResult.h>

#include <QUrl>

#include <string>

namespace Korvel::Rv::Service::Sharing
{
// A name that every file system takes: '/', ':', NUL and the other control bytes become '_',
// and a name that would be empty, "." or ".." becomes "_". Other bytes stay as they are.
std::string FixFileNameForOS(std::string name);

// A link that may be shown, copied or sent: a valid http or https address with a host.
bool IsWebLink(const QUrl& link);

// "Social::RequestResult::Done", "...::Error", "...::Cancelled", or "Unknown".
std::string RequestResultToString(Social::RequestResult result);
}

#include <QString>

namespace Korvel::Rv::Service::Sharing
{
// An address fit for the href attribute of a rich-text link: an http or https address, escaped
// for a quoted attribute. Any other address (javascript:, file:, data:, relative or not an
// address at all) gives an empty text, so the link leads nowhere.
QString LinkAddressForHtml(const QString& address);
}
