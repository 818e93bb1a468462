#pragma once

#include "Korvel/App/ILinksOpener.h"

#include <memory>

namespace Korvel::App
{
class ILinksGenerator;

// Opens addresses with the desktop's URL handlers (QDesktopServices).
class SimpleLinksOpener : public virtual ILinksOpener
{
public:
    explicit SimpleLinksOpener(std::shared_ptr<ILinksGenerator> generator);
    ~SimpleLinksOpener() override;

    bool OpenLink(Korvel::URLKeys id) override;
    bool OpenUrl(const QString& url) override;

private:
    std::shared_ptr<ILinksGenerator> m_generator;
};
}
