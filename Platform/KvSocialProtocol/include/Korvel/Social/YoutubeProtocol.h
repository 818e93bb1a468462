#pragma once

#include "Korvel/Social/OAuthProtocol.h"

namespace Korvel::Social
{
// The YouTube client. The account's name and picture are those of its channel (of the Google
// account when it has no channel); its profile is the channel's page, an empty address when
// the account has no channel.
class YoutubeProtocol : public OAuthProtocol
{
public:
    static const QString FIELD_TITLE;
    static const QString FIELD_DESCRIPTION;
    static const QString FIELD_TAGS;
    static const QString FIELD_CATEGORY_ID;
    static const QString FIELD_PRIVACY;

    explicit YoutubeProtocol(const ProtocolSetup& setup);
    ~YoutubeProtocol() override;

protected:
    void FetchAccount(RequestId id, AccountCallback done) override;
};
}
