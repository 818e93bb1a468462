#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IProductSettingsObserver.h"

#include <QDateTime>

#include <memory>
#include <string>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class IApplicationSettingsManager;
class IProductSettingsManager;

// Product-wide choices kept in the product store: updates, usage statistics, launch at login
// (a mirror; the launcher itself is the truth), the interface language and extended logs.
class ProductSettings : public Core::EventPublisher<IProductSettingsObserver>
{
public:
    ProductSettings(const std::shared_ptr<IApplicationSettingsManager>& applicationStore,
                    const std::shared_ptr<IProductSettingsManager>& productStore,
                    const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel);
    ~ProductSettings() override;

    void RegisterEventHandler(IProductSettingsObserver* observer) override;
    void UnregisterEventHandler(IProductSettingsObserver* observer) override;

    virtual bool IsAutoUpdateCheckEnabled() const;
    virtual void SetAutoUpdateCheckEnabled(bool enabled);
    virtual bool IsDownloadUpdatesInBackground() const;
    virtual void SetDownloadUpdatesInBackground(bool enabled);
    virtual bool IsAllowSendStatistics() const;
    virtual void SetAllowSendStatistics(bool allowed);
    virtual bool IsAutoStartEnabled() const;
    virtual void SetAutoStartEnabled(bool enabled);
    // Default: the look-and-feel manager's default locale.
    virtual std::string GetCurrentLocale() const;
    virtual void SetCurrentLocale(const std::string& locale);
    virtual bool IsExtendedLogsEnabled() const;
    // Switching on records the moment (UTC); switching off clears it.
    virtual void SetExtendedLogsEnabled(bool enabled);
    // When extended logs were switched on; invalid while they are off.
    virtual QDateTime GetTimeExtendedLogsEnabled() const;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
