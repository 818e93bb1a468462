#include "Korvel/App/LinksManager.h"

#include <glog/logging.h>

namespace Korvel::App
{
LinksManager::LinksManager(std::shared_ptr<ILinksGenerator> generator, std::shared_ptr<ILinksOpener> opener)
    : m_generator(std::move(generator))
    , m_opener(std::move(opener))
{
}

LinksManager::~LinksManager() = default;

QString LinksManager::GetLink(Korvel::URLKeys id) const
{
    return m_generator ? m_generator->GetLink(id) : QString();
}

bool LinksManager::OpenLink(Korvel::URLKeys id)
{
    if (!m_opener)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No address for link id " << static_cast<int>(id);
        return false;
    }
    return m_opener->OpenLink(id);
}

bool LinksManager::OpenUrl(const QString& url)
{
    return m_opener && m_opener->OpenUrl(url);
}
}
