#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Social/Ability/Auth.h"
#include "Korvel/Social/Ability/VideoSharing.h"
#include "Korvel/Social/KorvelCloudSharingResult.h"
#include "Korvel/Social/BaseProtocol.h"
#include "Korvel/Social/ProtocolSetup.h"

namespace Korvel::Social
{
// The Korvel Cloud client. Signing in posts {"HUID": <the machine's id for this program>} to
// "<ApiUrl>/auth" and keeps the session token it answers with in "<accounts folder>/KorvelCloud.json"
// (folder 0700, file 0600). The account has no name, profile or picture: those requests fail.
// The id and the token are never logged. Files are uploaded piece by piece through the cloud's
// resumable upload protocol (CloudUploadProtocol.md beside the sources); the fields are not used.
// A session the cloud refuses (401) is deleted: the account counts as signed out from then on.
class KorvelCloudProtocol : public BaseProtocol,
                            public Ability::Auth,
                            public Ability::VideoSharing<KorvelCloudSharingResult>
{
public:
    using RequestId = Ability::Auth::RequestId;

    static const QString PARAMETER_HUID;

    explicit KorvelCloudProtocol(const ProtocolSetup& setup);
    ~KorvelCloudProtocol() override;
    KorvelCloudProtocol(const KorvelCloudProtocol&) = delete;
    KorvelCloudProtocol& operator=(const KorvelCloudProtocol&) = delete;

    void SetProductName(const QString& name) override;

    bool IsAuthenticated() const override;
    // An https address of the cloud's service.
    bool IsSignInConfigured() const override;
    // `parameters` must hold a non-empty "HUID"; other entries are not sent.
    RequestId SignIn(const QMap<QString, QString>& parameters, FinishCallback callback) override;
    void SignOut() override;
    RequestId RequestUserName(UserNameCallback callback) override;
    RequestId RequestUserProfile(UserProfileCallback callback) override;
    RequestId RequestUserPicture(UserPictureCallback callback) override;
    void CancelRequest(RequestId id) override;

    RequestId UploadVideo(const QString& path, const QMap<QString, QString>& fields, UploadFinishCallback finished,
                          UploadProgressCallback progress) override;
    RequestId UploadImage(const QString& path, const QMap<QString, QString>& fields, UploadFinishCallback finished,
                          UploadProgressCallback progress);

private:
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
