#include "Korvel/App/SimpleLinksOpener.h"

#include "Korvel/App/ILinksGenerator.h"

#include <QDesktopServices>
#include <QUrl>

#include <glog/logging.h>

namespace Korvel::App
{
SimpleLinksOpener::SimpleLinksOpener(std::shared_ptr<ILinksGenerator> generator)
    : m_generator(std::move(generator))
{
}

SimpleLinksOpener::~SimpleLinksOpener() = default;

bool SimpleLinksOpener::OpenLink(Korvel::URLKeys id)
{
    const QString address = m_generator ? m_generator->GetLink(id) : QString();
    if (address.isEmpty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No address for link id " << static_cast<int>(id);
        return false;
    }
    return OpenUrl(address);
}

bool SimpleLinksOpener::OpenUrl(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": not a valid address: " << url.toStdString();
        return false;
    }
    if (!QDesktopServices::openUrl(address))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the desktop could not open " << address.toString().toStdString();
        return false;
    }
    return true;
}
}
