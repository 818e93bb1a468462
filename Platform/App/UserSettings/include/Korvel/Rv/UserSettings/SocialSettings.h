#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/ISocialProtocolFactory.h"

#include <memory>
#include <string>

namespace Korvel::Rv
{
class IProductSettingsManager;

// The clients of the online services, built once from the addresses kept in the product store
// ("Settings/Social/<service>/AuthUrl", TokenUrl, ApiUrl, UploadUrl, ClientId, ClientSecret,
// UserInfoUrl, RevokeUrl, LinkBaseUrl, PictureHosts) and the same
// objects for the life of this object. Sign-in tokens are never kept in a store.
class SocialSettings
{
public:
    SocialSettings(const std::shared_ptr<IProductSettingsManager>& productStore,
                   const std::shared_ptr<ISocialProtocolFactory>& protocolFactory);
    virtual ~SocialSettings();

    virtual std::shared_ptr<Social::YoutubeProtocol> YouTubeProtocol();
    virtual std::shared_ptr<Social::GoogleDriveProtocol> GoogleDriveProtocol();
    virtual std::shared_ptr<Social::KorvelCloudProtocol> KorvelCloudProtocol();

    // The addresses of a service as stored, with the public endpoints as defaults.
    SocialServiceConfig GetServiceConfig(const std::string& service) const;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
