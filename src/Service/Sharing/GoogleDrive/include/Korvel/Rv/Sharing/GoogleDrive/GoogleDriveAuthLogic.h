#pragma once

#include <Korvel/Rv/Sharing/AccountAuthLogic.h>

#include <memory>

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// The Google Drive account: whether it is signed in, its name, profile link and picture,
// sign-in and sign-out. Each refresh announces the state first, so a completed sign-in is
// LoggedIn before any user value arrives; the account is never InvalidProfile.
class GoogleDriveAuthLogic : public AccountAuthLogic
{
    Q_OBJECT
public:
    // The Google Drive protocol object of the settings; a service without a client throws
    // std::logic_error.
    explicit GoogleDriveAuthLogic(const std::shared_ptr<SocialSettings>& socialSettings);
    explicit GoogleDriveAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol);
    ~GoogleDriveAuthLogic() override;
};
}
