#pragma once

#include "Korvel/Rv/UserSettings/ISocialProtocolFactory.h"

namespace Korvel::Rv
{
// Stands in while no social protocol library is registered: every service has no client.
class NullSocialProtocolFactory : public ISocialProtocolFactory
{
public:
    std::shared_ptr<Social::YoutubeProtocol> CreateYouTubeProtocol(const SocialServiceConfig&) override
    {
        return nullptr;
    }
    std::shared_ptr<Social::GoogleDriveProtocol> CreateGoogleDriveProtocol(const SocialServiceConfig&) override
    {
        return nullptr;
    }
    std::shared_ptr<Social::KorvelCloudProtocol> CreateKorvelCloudProtocol(const SocialServiceConfig&) override
    {
        return nullptr;
    }
};
}
