#pragma once

#include "Korvel/Social/OAuthProtocol.h"

namespace Korvel::Social
{
// The Google Drive client. The account's name and picture come from the drive's owner; its
// profile is the drive's own page.
class GoogleDriveProtocol : public OAuthProtocol
{
public:
    static const QString FIELD_TITLE;
    static const QString FIELD_MIME_TYPE;
    static const QString FIELD_PARENT;
    static const QString FIELD_TRASHED;

    explicit GoogleDriveProtocol(const ProtocolSetup& setup);
    ~GoogleDriveProtocol() override;

protected:
    void FetchAccount(RequestId id, AccountCallback done) override;
};
}
