#pragma once

#include "Korvel/App/ILinksManager.h"

#include <memory>

namespace Korvel::App
{
// Addresses from one generator, opened by one opener.
class LinksManager : public virtual ILinksManager
{
public:
    LinksManager(std::shared_ptr<ILinksGenerator> generator, std::shared_ptr<ILinksOpener> opener);
    ~LinksManager() override;

    QString GetLink(Korvel::URLKeys id) const override;
    bool OpenLink(Korvel::URLKeys id) override;
    bool OpenUrl(const QString& url) override;

private:
    std::shared_ptr<ILinksGenerator> m_generator;
    std::shared_ptr<ILinksOpener> m_opener;
};
}
