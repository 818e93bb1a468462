#include "Korvel/Rv/UserSettings/SocialSettings.h"

#include "Korvel/App/SettingValue.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IProductSettingsManager.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
const std::string YouTubeService = "YouTube";
const std::string GoogleDriveService = "GoogleDrive";
const std::string KorvelCloudService = "KorvelCloud";

SocialServiceConfig DefaultConfig(const std::string& service)
{
    SocialServiceConfig config;
    config.service = service;
    if (service == YouTubeService || service == GoogleDriveService)
    {
        config.authUrl = "https://accounts.google.com/o/oauth2/v2/auth";
        config.tokenUrl = "https://oauth2.googleapis.com/token";
        config.userInfoUrl = "https://openidconnect.googleapis.com/v1/userinfo";
        config.revokeUrl = "https://oauth2.googleapis.com/revoke";
        config.pictureHosts = "googleusercontent.com,ggpht.com";
    }
    if (service == YouTubeService)
    {
        config.apiUrl = "https://www.googleapis.com/youtube/v3";
        config.uploadUrl = "https://www.googleapis.com/upload/youtube/v3/videos";
        config.linkBaseUrl = "https://www.youtube.com";
    }
    else if (service == GoogleDriveService)
    {
        config.apiUrl = "https://www.googleapis.com/drive/v3";
        config.uploadUrl = "https://www.googleapis.com/upload/drive/v3/files";
        config.linkBaseUrl = "https://drive.google.com";
    }
    return config;
}

}

struct SocialSettings::Impl
{
    NotNull<std::shared_ptr<IProductSettingsManager>> store;
    NotNull<std::shared_ptr<ISocialProtocolFactory>> factory;
    std::shared_ptr<Social::YoutubeProtocol> youTube;
    std::shared_ptr<Social::GoogleDriveProtocol> googleDrive;
    std::shared_ptr<Social::KorvelCloudProtocol> korvelCloud;
};

SocialSettings::SocialSettings(const std::shared_ptr<IProductSettingsManager>& productStore,
                               const std::shared_ptr<ISocialProtocolFactory>& protocolFactory)
    : m_impl(new Impl{productStore, protocolFactory, nullptr, nullptr, nullptr})
{
    m_impl->youTube = m_impl->factory->CreateYouTubeProtocol(GetServiceConfig(YouTubeService));
    m_impl->googleDrive = m_impl->factory->CreateGoogleDriveProtocol(GetServiceConfig(GoogleDriveService));
    m_impl->korvelCloud = m_impl->factory->CreateKorvelCloudProtocol(GetServiceConfig(KorvelCloudService));
    if (!m_impl->youTube || !m_impl->googleDrive || !m_impl->korvelCloud)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the online services lack clients (YouTube "
                     << (m_impl->youTube ? "yes" : "no") << ", Google Drive " << (m_impl->googleDrive ? "yes" : "no")
                     << ", Korvel Cloud " << (m_impl->korvelCloud ? "yes" : "no") << ")";
}

SocialSettings::~SocialSettings() = default;

std::shared_ptr<Social::YoutubeProtocol> SocialSettings::YouTubeProtocol()
{
    return m_impl->youTube;
}

std::shared_ptr<Social::GoogleDriveProtocol> SocialSettings::GoogleDriveProtocol()
{
    return m_impl->googleDrive;
}

std::shared_ptr<Social::KorvelCloudProtocol> SocialSettings::KorvelCloudProtocol()
{
    return m_impl->korvelCloud;
}

SocialServiceConfig SocialSettings::GetServiceConfig(const std::string& service) const
{
    const SocialServiceConfig defaults = DefaultConfig(service);
    const std::string prefix = "Settings/Social/" + service + "/";
    const App::ISettingsManager& store = *m_impl->store;
    SocialServiceConfig config;
    config.service = service;
    config.authUrl = App::ReadSetting(store, prefix + "AuthUrl", defaults.authUrl);
    config.tokenUrl = App::ReadSetting(store, prefix + "TokenUrl", defaults.tokenUrl);
    config.apiUrl = App::ReadSetting(store, prefix + "ApiUrl", defaults.apiUrl);
    config.uploadUrl = App::ReadSetting(store, prefix + "UploadUrl", defaults.uploadUrl);
    config.clientId = App::ReadSetting(store, prefix + "ClientId", defaults.clientId);
    config.clientSecret = App::ReadSetting(store, prefix + "ClientSecret", defaults.clientSecret);
    config.userInfoUrl = App::ReadSetting(store, prefix + "UserInfoUrl", defaults.userInfoUrl);
    config.revokeUrl = App::ReadSetting(store, prefix + "RevokeUrl", defaults.revokeUrl);
    config.linkBaseUrl = App::ReadSetting(store, prefix + "LinkBaseUrl", defaults.linkBaseUrl);
    config.pictureHosts = App::ReadSetting(store, prefix + "PictureHosts", defaults.pictureHosts);
    return config;
}
}
