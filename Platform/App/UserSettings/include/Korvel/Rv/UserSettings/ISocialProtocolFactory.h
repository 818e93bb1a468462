#pragma once

#include <memory>
#include <string>

namespace Korvel::Social
{
class YoutubeProtocol;
class GoogleDriveProtocol;
class KorvelCloudProtocol;
}

namespace Korvel::Rv
{
// Where one online service is reached. Every address can be changed in the product store, so
// tests can point a service at a local fake server.
struct SocialServiceConfig
{
    // "YouTube", "GoogleDrive" or "KorvelCloud".
    std::string service;
    std::string authUrl;
    std::string tokenUrl;
    std::string apiUrl;
    std::string uploadUrl;
    std::string clientId;
    // Sent with the client id where the service asks for one; empty when it does not.
    std::string clientSecret;
    // The signed-in account's name and picture (OpenID user information).
    std::string userInfoUrl;
    // Where a sign-out withdraws the stored grant.
    std::string revokeUrl;
    // The start of the service's public pages (profile and share links).
    std::string linkBaseUrl;
    // Comma-separated host names (each also covering its sub-domains) an account picture may
    // come from; the address must also be https.
    std::string pictureHosts;
};

// Builds the clients of the online services; the social protocol library provides it. A
// factory may answer null while a service has no client.
class ISocialProtocolFactory
{
public:
    virtual ~ISocialProtocolFactory() = default;

    virtual std::shared_ptr<Social::YoutubeProtocol> CreateYouTubeProtocol(const SocialServiceConfig& config) = 0;
    virtual std::shared_ptr<Social::GoogleDriveProtocol>
    CreateGoogleDriveProtocol(const SocialServiceConfig& config) = 0;
    virtual std::shared_ptr<Social::KorvelCloudProtocol>
    CreateKorvelCloudProtocol(const SocialServiceConfig& config) = 0;

protected:
    ISocialProtocolFactory() = default;
};
}
