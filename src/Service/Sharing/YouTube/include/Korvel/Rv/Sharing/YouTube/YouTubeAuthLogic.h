#pragma once

#include <Korvel/Rv/Sharing/AccountAuthLogic.h>

#include <memory>

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::YouTube
{
namespace UI
{
class YouTubeSharingErrorHandler;
}

// The YouTube account: whether it is signed in, its name, channel link and picture, sign-in and
// sign-out. A signed-in account whose channel link comes back empty (or fails) is
// InvalidProfile; the error handler hears the signed-out and restricted states.
class YouTubeAuthLogic : public AccountAuthLogic
{
    Q_OBJECT
public:
    // The YouTube protocol object of the settings; a service without a client throws
    // std::logic_error.
    YouTubeAuthLogic(const std::shared_ptr<SocialSettings>& socialSettings, UI::YouTubeSharingErrorHandler& errorHandler);
    YouTubeAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol, UI::YouTubeSharingErrorHandler& errorHandler);
    ~YouTubeAuthLogic() override;
};
}
