#pragma once

#include "Lumetra/Testing/FakeHttpServer.h"
#include "Lumetra/Testing/FakeUploads.h"

#include <QImage>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace Lumetra::Testing
{
// The online services as the clients meet them, on one FakeHttpServer:
//   OAuth:   "/oauth/auth" (the page the browser is sent to; played by Authorize()),
//            POST "/oauth/token" (code exchange with the PKCE S256 check, refresh),
//            GET "/oauth/userinfo", POST "/oauth/revoke"
//   YouTube: GET "/youtube/v3/channels" (the channel of the signed-in account)
//   Drive:   GET "/drive/v3/about" (the drive's owner)
//   Cloud:   POST "/cloud/auth" (a {"HUID"} sign-in answered with {"token"}),
//            POST "/cloud/auth/logout"
//   Picture: GET "/pictures/avatar.png"
//   Drive files: GET "/drive/v3/files" (folders by "'<id>' in parents", pages of pageSize),
//            POST "/drive/v3/files/<id>/permissions"
//   Uploads: see FakeUploads
// Resource requests need "Authorization: Bearer <access token>" of a valid token, else 401.
class FakeOnlineServices
{
public:
    // The signed-in account.
    struct Account
    {
        QString name = QStringLiteral("Ada Example");
        bool hasChannel = true;
        QString channelId = QStringLiteral("UC0ada");
        QString channelTitle = QStringLiteral("Ada's Channel");
        // Where the user information, channel and drive owner say the picture is; empty: at
        // this server's "/pictures/avatar.png".
        QString pictureAddress;
    };

    // How Authorize() plays the service and the browser.
    struct Authorization
    {
        // The browser comes back with another state than the one sent.
        bool wrongState = false;
        // The code is bound to another challenge, so the client's verifier will not match.
        bool wrongChallenge = false;
        // The user refuses: the browser comes back with "error=access_denied".
        bool denied = false;
    };

    static const QString CLIENT_ID;
    static const QString CLIENT_SECRET;

    FakeOnlineServices();

    FakeHttpServer& Server();
    QString Address(const QString& path) const;

    // Checks the sign-in page address as the service would (response type, client id, loopback
    // redirect, S256 challenge, state) and gives the address the service sends the browser back
    // to, with a new code; an empty address when the check fails (`why` tells why).
    QUrl Authorize(const QUrl& signInPage, const Authorization& how, QString* why = nullptr);
    Account& CurrentAccount();
    QImage Picture() const;

    // Every access token handed out so far is refused from now on.
    void ExpireAccessTokens();
    // Every access token is refused, also new ones.
    void RefuseAccessTokens(bool refuse);

    // A folder of the drive; "root" is the drive itself.
    struct DriveFolder
    {
        QString id;
        QString name;
        QString parent;
        bool trashed = false;
    };
    // A permission created on a drive file.
    struct DrivePermission
    {
        QString fileId;
        QJsonObject body;
    };
    void AddDriveFolder(const DriveFolder& folder);
    QList<DrivePermission> DrivePermissions() const;
    // Folder list requests answered so far.
    int FolderPages() const;
    FakeUploads& Uploads();

    int Exchanges() const;
    int Renewals() const;
    QStringList RevokedTokens() const;
    QList<QJsonObject> CloudSignIns() const;
    // Every secret that passed: codes, access, refresh and cloud tokens handed out, verifiers
    // and client secrets received, machine ids posted.
    QStringList Secrets() const;

private:
    struct Grant
    {
        QString challenge;
        QString redirect;
        bool used = false;
    };

    HttpResponse Token(const HttpRequest& request);
    HttpResponse Authorized(const HttpRequest& request, const std::function<QJsonObject()>& answer);
    bool HasAccess(const HttpRequest& request) const;
    bool HasCloudSession(const HttpRequest& request) const;
    HttpResponse DriveFolders(const HttpRequest& request);
    QString NewSecret(const QString& prefix);
    QString PictureAddress() const;

    FakeHttpServer m_server;
    Account m_account;
    QHash<QString, Grant> m_codes;
    QSet<QString> m_accessTokens;
    QSet<QString> m_refreshTokens;
    bool m_refuseAccess = false;
    int m_exchanges = 0;
    int m_renewals = 0;
    QStringList m_revoked;
    QList<QJsonObject> m_cloudSignIns;
    QStringList m_secrets;
    QSet<QString> m_cloudSessions;
    QList<DriveFolder> m_driveFolders;
    QList<DrivePermission> m_drivePermissions;
    int m_folderPages = 0;
    FakeUploads m_uploads;
};
}
