#include "Korvel/App/LinksGenerator.h"

#include "Korvel/App/ConfigFile.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"

#include <map>
#include <string>

namespace Korvel::App
{
namespace
{
const char LINKS_SECTION[] = "Links/";
const char LAST_EMAIL_KEY[] = "LastEmail";

// Links the application opens beyond the shared table, which the libraries hold as it is.
const std::map<Korvel::URLKeys, std::string> APPLICATION_LINKS = {
    {Korvel::URLKeys::SIBLING_EDITOR_URL_editor, "SIBLING_EDITOR_URL_editor"},
};

const std::string* ConfigurationKey(Korvel::URLKeys id)
{
    for (const auto* table : {&Korvel::g_UrlKeysMap, &APPLICATION_LINKS})
    {
        const auto found = table->find(id);
        if (found != table->end())
            return &found->second;
    }
    return nullptr;
}
}

struct LinksGenerator::Impl
{
    Korvel::NotNull<std::shared_ptr<ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<ILookAndFeelManager>> lookAndFeel;
    Korvel::NotNull<std::shared_ptr<ISettingsManager>> mailStore;
};

LinksGenerator::LinksGenerator(Korvel::NotNull<std::shared_ptr<ICustomizationManager>> customization,
                               Korvel::NotNull<std::shared_ptr<ILookAndFeelManager>> lookAndFeel,
                               Korvel::NotNull<std::shared_ptr<ISettingsManager>> mailStore)
    : m_impl(new Impl{std::move(customization), std::move(lookAndFeel), std::move(mailStore)})
{
}

LinksGenerator::~LinksGenerator() = default;

QString LinksGenerator::GetLink(Korvel::URLKeys id) const
{
    const std::string* key = ConfigurationKey(id);
    if (!key)
        return QString();
    const std::shared_ptr<const ConfigFile> file = m_impl->customization->GetReader();
    if (!file || !file->Contains(LINKS_SECTION + *key))
        return QString();

    QString address = QString::fromStdString(file->GetString(LINKS_SECTION + *key));
    address.replace("{locale}", QString::fromStdString(m_impl->lookAndFeel->GetCurrentLocale()));
    address.replace("{product}", QString::fromStdString(m_impl->customization->GetProductId()));
    address.replace("{version}",
                    QString::fromStdString(Core::Util::VersionToString(m_impl->customization->GetProductVersion())));
    if (address.contains("{email}"))
        address.replace("{email}", QString::fromStdString(m_impl->mailStore->GetString(LAST_EMAIL_KEY, "")));
    return address;
}
}
