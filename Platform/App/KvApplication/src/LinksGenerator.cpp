#include "Korvel/App/LinksGenerator.h"

#include "Korvel/App/ConfigFile.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"

namespace Korvel::App
{
namespace
{
const char LINKS_SECTION[] = "Links/";
const char LAST_EMAIL_KEY[] = "LastEmail";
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
    const auto key = Korvel::g_UrlKeysMap.find(id);
    if (key == Korvel::g_UrlKeysMap.end())
        return QString();
    const std::shared_ptr<const ConfigFile> file = m_impl->customization->GetReader();
    if (!file || !file->Contains(LINKS_SECTION + key->second))
        return QString();

    QString address = QString::fromStdString(file->GetString(LINKS_SECTION + key->second));
    address.replace("{locale}", QString::fromStdString(m_impl->lookAndFeel->GetCurrentLocale()));
    address.replace("{product}", QString::fromStdString(m_impl->customization->GetProductId()));
    address.replace("{version}",
                    QString::fromStdString(Core::Util::VersionToString(m_impl->customization->GetProductVersion())));
    if (address.contains("{email}"))
        address.replace("{email}", QString::fromStdString(m_impl->mailStore->GetString(LAST_EMAIL_KEY, "")));
    return address;
}
}
