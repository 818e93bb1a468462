#pragma once

#include <string>

namespace Korvel::Rv
{
// Told by the product settings after a setter changed a value, on the setter's thread,
// with the new value.
class IProductSettingsObserver
{
public:
    virtual ~IProductSettingsObserver() = default;

    virtual void AutoUpdateCheckEnabledChanged(bool enabled) = 0;
    virtual void DownloadUpdatesInBackgroundChanged(bool enabled) = 0;
    virtual void AllowSendStatisticsChanged(bool allowed) = 0;
    virtual void AutoStartEnabledChanged(bool enabled) = 0;
    virtual void CurrentLocaleChanged(const std::string& locale) = 0;
    virtual void ExtendedLogsEnabledChanged(bool enabled) = 0;

protected:
    IProductSettingsObserver() = default;
    IProductSettingsObserver(const IProductSettingsObserver&) = default;
    IProductSettingsObserver& operator=(const IProductSettingsObserver&) = default;
};
}
