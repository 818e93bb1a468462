/*
 * Fetches the YouTube, Google Drive or Korvel Cloud client from the settings and returns it as a
 * pair, in which the same object appears under two interfaces.
 */
#include "Korvel/Rv/Sharing/ServiceProtocol.h"

#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Social/BaseProtocol.h>

#include <Korvel/Social/GoogleDriveProtocol.h>
#include <Korvel/Social/KorvelCloudProtocol.h>
#include <Korvel/Social/YoutubeProtocol.h>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
// Each client is both the service's sign-in and its common protocol.
template <class Protocol>
ServiceProtocol Faces(const std::shared_ptr<Protocol>& protocol)
{
    // A null client gives a default ServiceProtocol, so callers get no pair built from a null
    // pointer.
    if (!protocol)
        return {};
    return {protocol, protocol};
}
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
