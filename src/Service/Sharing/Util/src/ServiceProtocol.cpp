#include "Korvel/Rv/Sharing/ServiceProtocol.h"

#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Social/BaseProtocol.h>

// The protocol classes come with the social protocol library's clients. Until a build has them,
// the settings can only hand out null objects (every service without a client), and so does
// this file.
#if __has_include(<Korvel/Social/YoutubeProtocol.h>) && __has_include(<Korvel/Social/GoogleDriveProtocol.h>) \
    && __has_include(<Korvel/Social/KorvelCloudProtocol.h>)
#include <Korvel/Social/GoogleDriveProtocol.h>
#include <Korvel/Social/KorvelCloudProtocol.h>
#include <Korvel/Social/YoutubeProtocol.h>
#define LUMETRA_HAS_SOCIAL_CLIENTS 1
#endif

namespace Korvel::Rv::Service::Sharing
{
namespace
{
#ifdef LUMETRA_HAS_SOCIAL_CLIENTS
template <class Protocol>
ServiceProtocol Faces(const std::shared_ptr<Protocol>& protocol)
{
    if (!protocol)
        return {};
    return {protocol, protocol};
}
#else
template <class Protocol>
ServiceProtocol Faces(const std::shared_ptr<Protocol>&)
{
    return {};
}
#endif
}

ServiceProtocol YouTubeProtocolOf(SocialSettings& settings)
{
    return Faces(settings.YouTubeProtocol());
}

ServiceProtocol GoogleDriveProtocolOf(SocialSettings& settings)
{
    return Faces(settings.GoogleDriveProtocol());
}

ServiceProtocol KorvelCloudProtocolOf(SocialSettings& settings)
{
    return Faces(settings.KorvelCloudProtocol());
}
}
