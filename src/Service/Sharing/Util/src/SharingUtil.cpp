/*
 * Stateless text helpers for sharing: they clean file names, recognise web links, name request
 * results and prepare addresses for HTML. Input that does not qualify gets a fixed answer and no
 * exception of their own.
 */
#include "Korvel/Rv/Sharing/SharingUtil.h"

#include <QUrl>

#include <algorithm>
#include <vector>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
const std::vector<char> FORBIDDEN_SYMBOLS = {'/', ':'};

bool IsForbidden(char c)
{
    // Where char is signed, the UTF-8 byte 0xC3 would be -61 and count as a control character; as
    // unsigned it is 195 and passes.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f
           || std::find(FORBIDDEN_SYMBOLS.begin(), FORBIDDEN_SYMBOLS.end(), c) != FORBIDDEN_SYMBOLS.end();
}
}

std::string FixFileNameForOS(std::string name)
{
    std::replace_if(name.begin(), name.end(), IsForbidden, '_');
    if (name.empty() || name == "." || name == "..")
        return "_";
    return name;
}

bool IsWebLink(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    return link.isValid() && !link.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::string RequestResultToString(Social::RequestResult result)
{
    switch (result)
    {
    case Social::RequestResult::Done:
        return "Social::RequestResult::Done";
    case Social::RequestResult::Error:
        return "Social::RequestResult::Error";
    case Social::RequestResult::Cancelled:
        return "Social::RequestResult::Cancelled";
    }
    return "Unknown";
}
}

namespace Korvel::Rv::Service::Sharing
{
QString LinkAddressForHtml(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    // The order matters: encoding turns a double quote into %22, then escaping turns each
    // ampersand into its HTML entity.
    return url.toString(QUrl::FullyEncoded).toHtmlEscaped();
}
}
