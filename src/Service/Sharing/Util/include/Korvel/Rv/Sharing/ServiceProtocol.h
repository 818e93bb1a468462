#pragma once

#include <memory>

namespace Korvel::Social
{
class BaseProtocol;
namespace Ability
{
class Auth;
}
}

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing
{
// The two faces of one service's protocol object that the sign-in logics, the account rows and
// the retranslation wrappers use. Both are null while the service has no client.
struct ServiceProtocol
{
    std::shared_ptr<Social::Ability::Auth> auth;
    std::shared_ptr<Social::BaseProtocol> base;

    bool IsAvailable() const { return auth && base; }
};

ServiceProtocol YouTubeProtocolOf(SocialSettings& settings);
ServiceProtocol GoogleDriveProtocolOf(SocialSettings& settings);
ServiceProtocol KorvelCloudProtocolOf(SocialSettings& settings);
}
