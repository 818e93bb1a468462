#include "Korvel/Rv/UserSettings/ProductSettings.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"
#include "Korvel/Rv/IProductSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string AutoUpdateCheckEnabledKey = "Settings/Product/AutoUpdateCheckEnabled";
const std::string DownloadUpdatesInBackgroundKey = "Settings/Product/DownloadUpdatesInBackground";
const std::string AllowSendStatisticsKey = "Settings/Product/AllowSendStatistics";
const std::string AutoStartEnabledKey = "Settings/Product/AutoStartEnabled";
const std::string LocaleKey = App::ILookAndFeelManager::locale;
const std::string ExtendedLogsEnabledKey = "Settings/Product/ExtendedLogsEnabled";
const std::string ExtendedLogsEnabledTimeKey = "Settings/Product/ExtendedLogsEnabledTime";
}

struct ProductSettings::Impl : App::SettingsClassCore<IProductSettingsObserver>
{
    Impl(const std::shared_ptr<IApplicationSettingsManager>& applicationStore,
         const std::shared_ptr<IProductSettingsManager>& productStore,
         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel)
        : SettingsClassCore(productStore), applicationStore(applicationStore), lookAndFeel(lookAndFeel)
    {
    }

    NotNull<std::shared_ptr<IApplicationSettingsManager>> applicationStore;
    NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
};

ProductSettings::ProductSettings(const std::shared_ptr<IApplicationSettingsManager>& applicationStore,
                                 const std::shared_ptr<IProductSettingsManager>& productStore,
                                 const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel)
    : m_impl(new Impl(applicationStore, productStore, lookAndFeel))
{
}

ProductSettings::~ProductSettings() = default;

void ProductSettings::RegisterEventHandler(IProductSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void ProductSettings::UnregisterEventHandler(IProductSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

bool ProductSettings::IsAutoUpdateCheckEnabled() const
{
    return m_impl->Read(AutoUpdateCheckEnabledKey, true);
}

void ProductSettings::SetAutoUpdateCheckEnabled(bool enabled)
{
    m_impl->Write(AutoUpdateCheckEnabledKey, enabled, true, &IProductSettingsObserver::AutoUpdateCheckEnabledChanged);
}

bool ProductSettings::IsDownloadUpdatesInBackground() const
{
    return m_impl->Read(DownloadUpdatesInBackgroundKey, true);
}

void ProductSettings::SetDownloadUpdatesInBackground(bool enabled)
{
    m_impl->Write(DownloadUpdatesInBackgroundKey, enabled, true,
                  &IProductSettingsObserver::DownloadUpdatesInBackgroundChanged);
}

bool ProductSettings::IsAllowSendStatistics() const
{
    return m_impl->Read(AllowSendStatisticsKey, false);
}

void ProductSettings::SetAllowSendStatistics(bool allowed)
{
    m_impl->Write(AllowSendStatisticsKey, allowed, false, &IProductSettingsObserver::AllowSendStatisticsChanged);
}

bool ProductSettings::IsAutoStartEnabled() const
{
    return m_impl->Read(AutoStartEnabledKey, false);
}

void ProductSettings::SetAutoStartEnabled(bool enabled)
{
    m_impl->Write(AutoStartEnabledKey, enabled, false, &IProductSettingsObserver::AutoStartEnabledChanged);
}

std::string ProductSettings::GetCurrentLocale() const
{
    return m_impl->Read(LocaleKey, m_impl->lookAndFeel->GetDefaultLocale());
}

void ProductSettings::SetCurrentLocale(const std::string& locale)
{
    m_impl->Write(LocaleKey, locale, m_impl->lookAndFeel->GetDefaultLocale(),
                  &IProductSettingsObserver::CurrentLocaleChanged);
}

bool ProductSettings::IsExtendedLogsEnabled() const
{
    return m_impl->Read(ExtendedLogsEnabledKey, false);
}

void ProductSettings::SetExtendedLogsEnabled(bool enabled)
{
    // The moment is written first, so an observer told of the switch reads it.
    if (!enabled)
        m_impl->WriteSilently(ExtendedLogsEnabledTimeKey, QDateTime(), QDateTime());
    else if (!IsExtendedLogsEnabled() || !GetTimeExtendedLogsEnabled().isValid())
        m_impl->WriteSilently(ExtendedLogsEnabledTimeKey, QDateTime::currentDateTimeUtc(), QDateTime());
    m_impl->Write(ExtendedLogsEnabledKey, enabled, false, &IProductSettingsObserver::ExtendedLogsEnabledChanged);
}

QDateTime ProductSettings::GetTimeExtendedLogsEnabled() const
{
    return m_impl->Read(ExtendedLogsEnabledTimeKey, QDateTime());
}
}
