#include "Vistrel/LoggingHelper.h"

#include "Korvel/Logging/LogLevel.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/UserSettings/IProductSettingsObserver.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"

#include <QDateTime>

#include <glog/logging.h>

namespace Korvel::Rv::Util
{
namespace
{
constexpr int EXTENDED_LOG_LEVEL = 4001;
constexpr int EXTENDED_LOG_BUFFER_LEVEL = -1;
}

struct LoggingHelper::Impl : IProductSettingsObserver
{
    explicit Impl(const std::shared_ptr<ProductSettings>& settings)
        : productSettings(settings)
    {
    }

    void AutoUpdateCheckEnabledChanged(bool) override {}
    void DownloadUpdatesInBackgroundChanged(bool) override {}
    void AllowSendStatisticsChanged(bool) override {}
    void AutoStartEnabledChanged(bool) override {}
    void CurrentLocaleChanged(const std::string&) override {}

    void ExtendedLogsEnabledChanged(bool enabled) override
    {
        if (enabled == extendedLogs)
            return;
        if (enabled)
        {
            Logging::SetLogLevel(EXTENDED_LOG_LEVEL);
            Logging::SetLogBufLevel(EXTENDED_LOG_BUFFER_LEVEL);
        }
        else
        {
            if (!Logging::ResetLogLevelToEnvironment())
                Logging::SetLogLevel(0);
            if (!Logging::ResetLogBufLevelToEnvironment())
                Logging::SetLogBufLevel(0);
        }
        extendedLogs = enabled;
        VLOG(30) << "L1_DEBUG: Extended logs: " << (enabled ? "on" : "off");
        LOG(INFO) << "INFO: Extended logs: " << (enabled ? "on" : "off");
    }

    Korvel::NotNull<std::shared_ptr<ProductSettings>> productSettings;
    bool extendedLogs = false;
};

LoggingHelper::LoggingHelper(const std::shared_ptr<ProductSettings>& productSettings)
    : m_impl(new Impl(productSettings))
{
    ProductSettings& settings = *m_impl->productSettings;
    if (settings.IsExtendedLogsEnabled())
    {
        const QDateTime enabledAt = settings.GetTimeExtendedLogsEnabled();
        if (enabledAt.isValid() && enabledAt.addDays(1) >= QDateTime::currentDateTimeUtc())
            m_impl->ExtendedLogsEnabledChanged(true);
        else
            settings.SetExtendedLogsEnabled(false);
    }
    LOG(INFO) << "Current log level: " << FLAGS_v;
    settings.RegisterEventHandler(m_impl.get());
}

LoggingHelper::~LoggingHelper()
{
    m_impl->productSettings->UnregisterEventHandler(m_impl.get());
}
}
