/*
 * Joins the shared account sign-in to the upload dialog's error display. Each user state that the
 * base logic reports is turned into the signed-out and restricted-account problems, so the two
 * never stand together.
 */
#include "Korvel/Rv/Sharing/YouTube/YouTubeAuthLogic.h"

#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingErrorHandler.h"

#include <Korvel/Rv/Sharing/ServiceProtocol.h>

namespace Korvel::Rv::Service::Sharing::YouTube
{
namespace
{
using UI::YouTubeSharingErrorHandler;

AccountAuthCore::Options YouTubeOptions(YouTubeSharingErrorHandler& errorHandler)
{
    AccountAuthCore::Options options;
    options.logName = "YouTubeSharingLogic";
    options.profileDecidesState = true;
    // The handler is captured by reference and must outlive the logic. Both problems are set on
    // each report, so LoggedIn, which matches neither, clears both.
    options.stateReport = [&errorHandler](AbstractAuthLogic::UserState state) {
        errorHandler.SetError(YouTubeSharingErrorHandler::UserNotLoggedIn, state == AbstractAuthLogic::LoggedOut);
        errorHandler.SetError(YouTubeSharingErrorHandler::ProfileInvalid, state == AbstractAuthLogic::InvalidProfile);
    };
    return options;
}
}

YouTubeAuthLogic::YouTubeAuthLogic(const std::shared_ptr<SocialSettings>& socialSettings,
                                   YouTubeSharingErrorHandler& errorHandler)
    : YouTubeAuthLogic(YouTubeProtocolOf(*Korvel::NotNull<std::shared_ptr<SocialSettings>>(socialSettings)).auth,
                       errorHandler)
{
}

YouTubeAuthLogic::YouTubeAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol,
                                   YouTubeSharingErrorHandler& errorHandler)
    : AccountAuthLogic(protocol, YouTubeOptions(errorHandler))
{
    // Asks for the account at once, so the handler need not wait for a later refresh to learn the
    // state.
    UpdateUserInfo();
}

YouTubeAuthLogic::~YouTubeAuthLogic() = default;
}
