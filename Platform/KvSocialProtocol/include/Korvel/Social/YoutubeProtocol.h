#pragma once

#include "Korvel/Social/OAuthProtocol.h"

namespace Korvel::Social
{
// The YouTube client. The account's name and picture are those of its channel (of the Google
// account when it has no channel); its profile is the channel's page, an empty address when
// the account has no channel. Videos are uploaded through resumable sessions.
class YoutubeProtocol : public OAuthProtocol, public Ability::VideoSharing<Ability::DefaultSharingResult>
{
public:
    static const QString FIELD_TITLE;
    static const QString FIELD_DESCRIPTION;
    static const QString FIELD_TAGS;
    static const QString FIELD_CATEGORY_ID;
    static const QString FIELD_PRIVACY;

    using RequestId = Ability::Auth::RequestId;
    using Field = Ability::VideoSharing<Ability::DefaultSharingResult>::Field;
    using UploadFinishCallback = OAuthProtocol::UploadFinishCallback;
    using UploadProgressCallback = OAuthProtocol::UploadProgressCallback;

    explicit YoutubeProtocol(const ProtocolSetup& setup);
    ~YoutubeProtocol() override;

    // The categories and privacy values a video may have (FIELD_CATEGORY_ID, FIELD_PRIVACY).
    QMap<QString, Field> GetUploadFields() const;
    // A resumable upload to the signed-in account's channel; `fields` holds the FIELD_ values
    // (tags separated by commas). The result's link is the video's page.
    RequestId UploadVideo(const QString& path, const QMap<QString, QString>& fields, UploadFinishCallback finished,
                          UploadProgressCallback progress) override;

protected:
    void FetchAccount(RequestId id, AccountCallback done) override;
};
}
