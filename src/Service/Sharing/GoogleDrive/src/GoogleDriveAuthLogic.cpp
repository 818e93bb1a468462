/*
 * Sets the shared account logic up for Google Drive: both constructors end in the one taking the
 * protocol, which refreshes the user info at once.
 */
#include "Korvel/Rv/Sharing/GoogleDrive/GoogleDriveAuthLogic.h"

#include <Korvel/Rv/Sharing/ServiceProtocol.h>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
namespace
{
AccountAuthCore::Options GoogleDriveOptions()
{
    AccountAuthCore::Options options;
    options.logName = "GoogleDriveSharingLogic";
    options.announceStateFirst = true;
    return options;
}
}

GoogleDriveAuthLogic::GoogleDriveAuthLogic(const std::shared_ptr<SocialSettings>& socialSettings)
    : GoogleDriveAuthLogic(GoogleDriveProtocolOf(*Korvel::NotNull<std::shared_ptr<SocialSettings>>(socialSettings)).auth)
{
}

GoogleDriveAuthLogic::GoogleDriveAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol)
    : AccountAuthLogic(protocol, GoogleDriveOptions())
{
    // Nothing can be connected from outside during construction, so a listener needs a later
    // UpdateUserInfo call.
    UpdateUserInfo();
}

GoogleDriveAuthLogic::~GoogleDriveAuthLogic() = default;
}
