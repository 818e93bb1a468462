#pragma once

#include "Korvel/URLKeys.h"

#include <QString>

namespace Korvel::App
{
// Opens web pages and application links in the desktop's handler (never through a shell).
class ILinksOpener
{
public:
    virtual ~ILinksOpener() = default;
    // Opens the page of the link id; false when it has no address or could not be opened.
    virtual bool OpenLink(Korvel::URLKeys id) = 0;
    virtual bool OpenUrl(const QString& url) = 0;
};
}
