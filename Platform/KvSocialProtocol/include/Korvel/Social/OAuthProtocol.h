#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Social/Ability/Auth.h"
#include "Korvel/Social/Ability/VideoSharing.h"
#include "Korvel/Social/BaseProtocol.h"
#include "Korvel/Social/ProtocolSetup.h"

#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <functional>

namespace Korvel::Social
{
// A service signed in to with OAuth 2.0: the authorization code flow with PKCE (S256) in the
// user's browser, which is sent back to a one-shot listener on 127.0.0.1; the refresh token is
// kept in "<accounts folder>/<service>.json" (folder 0700, file 0600), the access token only in
// memory, renewed once when the service answers 401. Tokens, codes and verifiers are never
// logged. Every answer comes once, on this object's thread, after the issuing call returned;
// none comes after this object is destroyed.
class OAuthProtocol : public BaseProtocol, public Ability::Auth
{
public:
    ~OAuthProtocol() override;
    OAuthProtocol(const OAuthProtocol&) = delete;
    OAuthProtocol& operator=(const OAuthProtocol&) = delete;

    void SetProductName(const QString& name) override;

    bool IsAuthenticated() const override;
    // A client id and https sign-in and token addresses.
    bool IsSignInConfigured() const override;
    // The parameters are not used; the browser shows the service's sign-in page.
    RequestId SignIn(const QMap<QString, QString>& parameters, FinishCallback callback) override;
    // Cancels the pending requests, deletes the token file and withdraws the grant at the service.
    void SignOut() override;
    RequestId RequestUserName(UserNameCallback callback) override;
    RequestId RequestUserProfile(UserProfileCallback callback) override;
    // Fetched only from an https address of the service's picture hosts.
    RequestId RequestUserPicture(UserPictureCallback callback) override;
    void CancelRequest(RequestId id) override;

    // How long the browser sign-in may take before it fails (five minutes unless changed).
    void SetSignInTimeout(std::chrono::milliseconds timeout);
    // The service's name as in its configuration ("YouTube", "GoogleDrive").
    QString ServiceName() const;

protected:
    // What the service tells of the signed-in account.
    struct AccountInfo
    {
        QString name;
        QUrl profile;
        QUrl picture;
    };
    using AccountCallback = std::function<void(bool ok, const AccountInfo& info)>;
    using JsonCallback = std::function<void(bool ok, const QJsonObject& answer)>;

    OAuthProtocol(const ProtocolSetup& setup, const QStringList& scopes);

    const Rv::SocialServiceConfig& Config() const;
    // Asks the service about the signed-in account for request `id`; `done` is not called once
    // the request is cancelled.
    virtual void FetchAccount(RequestId id, AccountCallback done) = 0;
    // An authorized GET answered with JSON; `kind` names it in log lines.
    void GetJson(RequestId id, const QUrl& address, const char* kind, JsonCallback done);
    // The OpenID user information (name and picture).
    void FetchUserInfo(RequestId id, AccountCallback done);
    // An authorized request of `verb` with a JSON body, answered with JSON.
    void SendJson(RequestId id, const QByteArray& verb, const QUrl& address, const QJsonObject& body,
                  const char* kind, JsonCallback done);
    RequestId OpenRequest(std::function<void(RequestId)> cancelled);
    // Answers the open request `id` with `answer`, later on this object's thread.
    void AnswerRequest(RequestId id, std::function<void()> answer);

    using UploadFinishCallback = Ability::VideoSharing<Ability::DefaultSharingResult>::UploadFinishCallback;
    using UploadProgressCallback = Ability::VideoSharing<Ability::DefaultSharingResult>::UploadProgressCallback;
    // The link to the stored item, from the service's description of it.
    using LinkOf = std::function<QUrl(const QJsonObject& stored)>;
    // A resumable upload of `path` with `metadata` to the session address `start`.
    RequestId ResumableUpload(const QString& path, const QUrl& start, const QJsonObject& metadata,
                              const QByteArray& contentType, LinkOf link, UploadFinishCallback finished,
                              UploadProgressCallback progress);

private:
    class Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
