#include "MixpanelTracker/MixpanelTracker.h"

#include "MixpanelTracker/MixpanelTrackerManager.h"

#include "Korvel/App/ConfigFile.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/App/ServiceAddress.h"
#include "Korvel/Core/Version.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Rv/UserSettings/IProductSettingsObserver.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Util/Conversions.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <glog/logging.h>

#include <map>
#include <mutex>
#include <regex>

namespace Korvel::Rv::Service::MixpanelTracker
{
const QString MIXPANEL_TOKEN = QStringLiteral(LUMETRA_MIXPANEL_TOKEN);
const QString DEFAULT_TRACK_ADDRESS = QStringLiteral("https://api.mixpanel.com");

namespace
{
const char TOKEN_KEY[] = "Mixpanel/Token";
const char TRACK_ADDRESS_KEY[] = "Mixpanel/TrackAddress";

QString CustomizationValue(const App::ICustomizationManager& customization, const char* key, const QString& fallback)
{
    const std::shared_ptr<const App::ConfigFile> file = customization.GetReader();
    if (!file || !file->Contains(key))
        return fallback;
    const QString value = QString::fromStdString(file->GetString(key)).trimmed();
    return value.isEmpty() ? fallback : value;
}

// Whether events can go out with this token to this address; logs why not. No token is the
// default of a build without one, an address that is not https a fault of the configuration.
bool IsUsableSetup(const QString& token, const QString& trackAddress)
{
    if (token.isEmpty())
    {
        LOG(INFO) << "Usage statistics are neither queued nor sent: no analytics project token is configured";
        return false;
    }
    if (!App::IsSecureServiceAddress(QUrl(trackAddress, QUrl::StrictMode)))
    {
        LOG(WARNING) << "Usage statistics are neither queued nor sent: the analytics address is not an https address";
        return false;
    }
    return true;
}
}

struct MixpanelTracker::Impl : IProductSettingsObserver
{
    Impl(const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<App::IHardwareIdSource>& hardwareId, const std::shared_ptr<ProductSettings>& product,
         const std::shared_ptr<ISessionId>& session, const QString& databasePath)
        : customizationManager(customization)
        , hardwareIdSource(hardwareId)
        , productSettings(product)
        , sessionId(session)
        , token(CustomizationValue(*customization, TOKEN_KEY, MIXPANEL_TOKEN))
        , trackAddress(CustomizationValue(*customization, TRACK_ADDRESS_KEY, DEFAULT_TRACK_ADDRESS))
    {
        if (IsUsableSetup(token, trackAddress))
            manager = std::make_unique<MixpanelTrackerManager>(
                [settings = product] { return settings->IsAllowSendStatistics(); }, databasePath);
        PrepareCommonStaticEventParams();
        productSettings->RegisterEventHandler(this);
    }

    ~Impl() override { productSettings->UnregisterEventHandler(this); }

    void PrepareCommonStaticEventParams()
    {
        const Core::Version version = Core::Util::ShrinkVersion(customizationManager->GetProductVersion(), 4);
        staticParams["PRODUCT_VERSION"] = QString::fromStdString(Core::Util::VersionToString(version, 4, "."));
        staticParams["MODULE_NAME"] = QString::fromStdString(customizationManager->GetModuleName());
        staticParams["SID"] = QString::fromStdString(sessionId->SessionId());
        staticParams["PRODUCT_NAME"] = QString();
        staticParams["BUILD_NAME"] = QString();
        staticParams["PARTNER"] = QString();

        const std::string initializer = customizationManager->GetTrackerInitializerString().c_str();
        for (auto& [key, value] : staticParams)
        {
            const std::regex pattern("#" + key.toStdString() + "=([^#]+)#", std::regex::ECMAScript);
            std::smatch match;
            if (std::regex_search(initializer, match, pattern))
                value = QString::fromStdString(match[1].str());
        }
    }

    QJsonObject MakeJsonEvent(const Tracking::Event& event)
    {
        QJsonObject properties;
        properties.insert("distinct_id", QString::fromStdString(Util::SHA1(hardwareIdSource->GetHardwareID())));
        properties.insert("token", token);
        for (const auto& [key, value] : event.GetParameters())
            properties.insert(QString::fromStdString(key), QString::fromStdString(value));
        for (const auto& [key, value] : staticParams)
            if (!value.isEmpty())
                properties.insert(key, value);
        const QString name = QString::fromStdString(event.GetName());
        {
            const std::lock_guard<std::mutex> lock(mutex);
            properties.insert("DATE_TIME", QDateTime::currentDateTime().toString(Qt::TextDate));
            properties.insert("PREVIOUS_EVENT", previousEventName);
            previousEventName = name;
        }
        QJsonObject object;
        object.insert("event", name);
        object.insert("properties", properties);
        return object;
    }

    // Base64 has "+", "/" and "=", which mean other things in a query: percent-encoded, the
    // payload arrives as it was sent.
    QString MakeEventTrackUrl(const QJsonObject& object) const
    {
        const QByteArray payload = QJsonDocument(object).toJson().toBase64();
        return trackAddress + QStringLiteral("/track/?data=") + QString::fromLatin1(QUrl::toPercentEncoding(payload));
    }

    void AllowSendStatisticsChanged(bool allowed) override
    {
        if (!allowed && manager)
            manager->ClearQueue();
    }
    void AutoUpdateCheckEnabledChanged(bool) override {}
    void DownloadUpdatesInBackgroundChanged(bool) override {}
    void AutoStartEnabledChanged(bool) override {}
    void CurrentLocaleChanged(const std::string&) override {}
    void ExtendedLogsEnabledChanged(bool) override {}

    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customizationManager;
    Korvel::NotNull<std::shared_ptr<App::IHardwareIdSource>> hardwareIdSource;
    Korvel::NotNull<std::shared_ptr<ProductSettings>> productSettings;
    Korvel::NotNull<std::shared_ptr<ISessionId>> sessionId;
    const QString token;
    const QString trackAddress;
    // None while the token or the address is unusable.
    std::unique_ptr<MixpanelTrackerManager> manager;
    std::map<QString, QString> staticParams;
    std::mutex mutex;
    QString previousEventName;
};

MixpanelTracker::MixpanelTracker(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                                 const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                                 const std::shared_ptr<ProductSettings>& productSettings,
                                 const std::shared_ptr<ISessionId>& sessionId)
    : MixpanelTracker(customizationManager, hardwareIdSource, productSettings, sessionId,
                      MixpanelTrackerManager::DefaultDatabasePath())
{
}

MixpanelTracker::MixpanelTracker(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                                 const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                                 const std::shared_ptr<ProductSettings>& productSettings,
                                 const std::shared_ptr<ISessionId>& sessionId, const QString& databasePath)
    : m_impl(new Impl(customizationManager, hardwareIdSource, productSettings, sessionId, databasePath))
{
}

MixpanelTracker::~MixpanelTracker() = default;

void MixpanelTracker::Track(const Tracking::Event& event)
{
    if (!m_impl->manager || !m_impl->productSettings->IsAllowSendStatistics())
        return;
    m_impl->manager->SendEventToMixpanel(m_impl->MakeEventTrackUrl(m_impl->MakeJsonEvent(event)));
}
}
