#pragma once

#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/NotNull.h"
#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
class ISettingsManager;

// Addresses from the customization file's [Links] section, keyed by the link's configuration
// key. Placeholders "{locale}", "{product}", "{version}" and "{email}" are replaced by the
// current interface language, the product id, the product version and the user's last
// feedback e-mail ("LastEmail" of the mail store).
class LinksGenerator : public virtual ILinksGenerator
{
public:
    LinksGenerator(Korvel::NotNull<std::shared_ptr<ICustomizationManager>> customization,
                   Korvel::NotNull<std::shared_ptr<ILookAndFeelManager>> lookAndFeel,
                   Korvel::NotNull<std::shared_ptr<ISettingsManager>> mailStore);
    ~LinksGenerator() override;

    QString GetLink(Korvel::URLKeys id) const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
