/*
 * Plays the sign-in, account, folder and cloud endpoints of online services on one fake HTTP
 * server, with the upload endpoints attached to the same server. Authorize acts as the browser's
 * sign-in page and issues a code, Token trades the code for access and refresh tokens, and the
 * other Google routes accept those access tokens through HasAccess. The cloud has sessions of its
 * own, checked by HasCloudSession. Codes, tokens and verifiers are also collected as they appear,
 * so that a test can ask for them through Secrets.
 */
#include "Lumetra/Testing/FakeOnlineServices.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <QUuid>

namespace Lumetra::Testing
{
namespace
{
// The PKCE challenge for a verifier: its SHA-256 in unpadded base64url. The 32 bytes of the hash
// always give 43 characters, the length Authorize checks for.
QString S256(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

HttpResponse OAuthError(const QString& error)
{
    return HttpResponse::Json(400, {{"error", error}});
}

// QUrl::port gives -1 when the address names no port, so an explicit port is required. The host is
// compared as text, and "localhost" is refused.
bool IsLoopbackRedirect(const QUrl& address)
{
    return address.scheme() == QLatin1String("http") && address.host() == QLatin1String("127.0.0.1") &&
           address.port() > 0;
}
}

const QString FakeOnlineServices::CLIENT_ID = QStringLiteral("lumetra-test-client");
const QString FakeOnlineServices::CLIENT_SECRET = QStringLiteral("client-secret-5bd1e7");

// The upload endpoints add their routes to m_server while m_uploads is being built, so m_server
// must be declared before it. The two checks look at the tokens anew for each request, which lets
// an expiry take effect between two pieces of one upload. The handlers capture this, so the object
// must stay where it was built.
FakeOnlineServices::FakeOnlineServices()
    : m_uploads(
          m_server, [this](const HttpRequest& request) { return HasAccess(request); },
          [this](const HttpRequest& request) { return HasCloudSession(request); })
{
    m_secrets << CLIENT_SECRET;
    m_server.Route("POST", "/oauth/token", [this](const HttpRequest& request) { return Token(request); });
    m_server.Route("GET", "/oauth/userinfo", [this](const HttpRequest& request) {
        return Authorized(request, [this] {
            return QJsonObject{{"name", m_account.name}, {"picture", PictureAddress()}, {"email", "ada@example.com"}};
        });
    });
    // Needs no access token and answers 200 even for an unknown token. A refresh token is also
    // taken out of the valid ones, so the next renewal with it gets invalid_grant.
    m_server.Route("POST", "/oauth/revoke", [this](const HttpRequest& request) {
        const QString token = request.FormField(QStringLiteral("token"));
        m_revoked << token;
        m_refreshTokens.remove(token);
        return HttpResponse::Json(200, {});
    });
    m_server.Route("GET", "/youtube/v3/channels", [this](const HttpRequest& request) {
        return Authorized(request, [this] {
            // An account without a channel is still a successful answer, with an empty list.
            QJsonArray items;
            if (m_account.hasChannel)
            {
                const QJsonObject thumbnails{{"default", QJsonObject{{"url", PictureAddress()}}}};
                items << QJsonObject{{"id", m_account.channelId},
                                     {"snippet", QJsonObject{{"title", m_account.channelTitle},
                                                             {"thumbnails", thumbnails}}}};
            }
            return QJsonObject{{"items", items}};
        });
    });
    m_server.Route("GET", "/drive/v3/about", [this](const HttpRequest& request) {
        return Authorized(request, [this] {
            return QJsonObject{{"user", QJsonObject{{"displayName", m_account.name},
                                                    {"photoLink", PictureAddress()},
                                                    {"emailAddress", "ada@example.com"}}}};
        });
    });
    m_server.Route("POST", "/cloud/auth", [this](const HttpRequest& request) {
        const QJsonObject body = request.Json();
        // Recorded before the check, so a test also sees sign-ins that were turned down.
        m_cloudSignIns << body;
        m_secrets << body.value(QStringLiteral("HUID")).toString();
        if (body.value(QStringLiteral("HUID")).toString().isEmpty())
            return HttpResponse::Json(400, {{"error", "no HUID"}});
        const QString session = NewSecret(QStringLiteral("cloud-"));
        m_cloudSessions << session;
        return HttpResponse::Json(200, {{"token", session}});
    });
    m_server.Route("POST", "/cloud/auth/logout", [this](const HttpRequest& request) {
        // Cuts off the seven characters of "Bearer ".
        m_revoked << QString::fromLatin1(request.Header("Authorization").mid(7));
        return HttpResponse::Json(200, {});
    });
    m_server.Route("GET", "/drive/v3/files", [this](const HttpRequest& request) { return DriveFolders(request); });
    // The trailing slash makes this a prefix route for "/drive/v3/files/<id>/permissions". The
    // exact route for listing folders is a separate one.
    m_server.Route("POST", "/drive/v3/files/", [this](const HttpRequest& request) {
        const QStringList parts = request.path.split(QLatin1Char('/'));
        if (!HasAccess(request))
            return HttpResponse::Json(401, {{"error", "invalid_token"}});
        // The path starts with a slash, so the first part is empty:
        // "/drive/v3/files/abc/permissions" splits into 6 parts with "abc" at index 4.
        if (parts.size() != 6 || parts[5] != QLatin1String("permissions"))
            return HttpResponse::Text(404, "no such route");
        m_drivePermissions << DrivePermission{parts[4], request.Json()};
        // The size is taken after the append, so the first id is "permission-1".
        return HttpResponse::Json(200, {{"id", QStringLiteral("permission-%1").arg(m_drivePermissions.size())}});
    });
    // Served without a token. PNG is lossless, so a test can compare the decoded picture with
    // Picture() pixel by pixel.
    m_server.Route("GET", "/pictures/avatar.png", [this](const HttpRequest&) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Picture().save(&buffer, "PNG");
        return HttpResponse{200, "image/png", png, {}};
    });
}

FakeHttpServer& FakeOnlineServices::Server()
{
    return m_server;
}

QString FakeOnlineServices::Address(const QString& path) const
{
    return m_server.Address(path);
}

FakeOnlineServices::Account& FakeOnlineServices::CurrentAccount()
{
    return m_account;
}

QImage FakeOnlineServices::Picture() const
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

// An address set in the account wins; otherwise the picture is the one this server delivers
// itself.
QString FakeOnlineServices::PictureAddress() const
{
    return m_account.pictureAddress.isEmpty() ? m_server.Address(QStringLiteral("/pictures/avatar.png"))
                                              : m_account.pictureAddress;
}

// A random part of 32 hex digits keeps secrets with the same prefix apart. Whatever is made here
// is also added to the list behind Secrets.
QString FakeOnlineServices::NewSecret(const QString& prefix)
{
    const QString secret = prefix + QUuid::createUuid().toString(QUuid::Id128);
    m_secrets << secret;
    return secret;
}

// Does without a network request what the browser and the user would do: checks the sign-in
// address and returns the redirect the browser would be sent to. The caller has to open that
// address itself. On a bad request the result is an empty QUrl and `why` names the first problem
// found; on success `why` is set to an empty string. It may be null.
QUrl FakeOnlineServices::Authorize(const QUrl& signInPage, const Authorization& how, QString* why)
{
    const QUrlQuery query(signInPage);
    const auto value = [&query](const char* name) {
        // Parameters such as redirect_uri arrive percent-encoded and must be decoded in full
        // before they are compared or parsed.
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    const QUrl redirect(value("redirect_uri"));
    QString problem;
    if (signInPage.path() != QLatin1String("/oauth/auth"))
        problem = QStringLiteral("not the sign-in page");
    else if (value("response_type") != QLatin1String("code"))
        problem = QStringLiteral("response_type is not code");
    else if (value("client_id") != CLIENT_ID)
        problem = QStringLiteral("unknown client_id");
    else if (!IsLoopbackRedirect(redirect) || redirect.path() != QLatin1String("/"))
        problem = QStringLiteral("redirect_uri is not a loopback address");
    else if (value("code_challenge_method") != QLatin1String("S256"))
        problem = QStringLiteral("code_challenge_method is not S256");
    else if (value("code_challenge").size() != 43)
        problem = QStringLiteral("no S256 code_challenge");
    else if (value("state").isEmpty())
        problem = QStringLiteral("no state");
    if (why)
        *why = problem;
    if (!problem.isEmpty())
        return QUrl();

    QUrlQuery back;
    // A refusal sends back an error and the state, but no code, and leaves no grant behind.
    if (how.denied)
        back.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    else
    {
        const QString code = NewSecret(QStringLiteral("code/"));
        // The grant keeps what Token will compare: the challenge and the exact redirect address.
        // With wrongChallenge it holds the hash of some other verifier, so the sign-in looks fine
        // here and fails only at the exchange.
        m_codes.insert(code, Grant{how.wrongChallenge ? S256(QStringLiteral("another verifier")) : value("code_challenge"),
                                   redirect.toString(), false});
        // The code contains a slash, which travels as "%2F". A client that does not decode it
        // sends a code that Token cannot find.
        back.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    }
    back.addQueryItem(QStringLiteral("state"), how.wrongState ? QStringLiteral("forged-state") : value("state"));
    QUrl address = redirect;
    address.setQuery(back);
    return address;
}

HttpResponse FakeOnlineServices::Token(const HttpRequest& request)
{
    const QString secret = request.FormField(QStringLiteral("client_secret"));
    if (!secret.isEmpty())
        m_secrets << secret;
    // Comes before the counters, so requests with a foreign client_id count neither as exchanges
    // nor as renewals.
    if (request.FormField(QStringLiteral("client_id")) != CLIENT_ID)
        return OAuthError(QStringLiteral("invalid_client"));
    const QString grantType = request.FormField(QStringLiteral("grant_type"));
    if (grantType == QLatin1String("authorization_code"))
    {
        // Counts attempts, including those refused below.
        ++m_exchanges;
        const QString verifier = request.FormField(QStringLiteral("code_verifier"));
        m_secrets << verifier;
        const auto grant = m_codes.find(request.FormField(QStringLiteral("code")));
        // A code works once, only with the redirect address it was issued for and only with the
        // verifier behind its challenge. 43 characters is the shortest verifier PKCE allows. A
        // refused attempt does not use up the code.
        if (grant == m_codes.end() || grant->used || grant->redirect != request.FormField(QStringLiteral("redirect_uri")) ||
            verifier.size() < 43 || S256(verifier) != grant->challenge)
            return OAuthError(QStringLiteral("invalid_grant"));
        grant->used = true;
        const QString access = NewSecret(QStringLiteral("access-"));
        const QString refresh = NewSecret(QStringLiteral("refresh-"));
        m_accessTokens << access;
        m_refreshTokens << refresh;
        // The lifetime is only reported. No clock runs here: an access token is good until
        // ExpireAccessTokens clears it.
        return HttpResponse::Json(
            200, {{"access_token", access}, {"refresh_token", refresh}, {"expires_in", 3600}, {"token_type", "Bearer"}});
    }
    if (grantType == QLatin1String("refresh_token"))
    {
        ++m_renewals;
        // The refresh token stays valid after use and the answer brings no new one, so the client
        // has to keep the one it has.
        if (!m_refreshTokens.contains(request.FormField(QStringLiteral("refresh_token"))))
            return OAuthError(QStringLiteral("invalid_grant"));
        const QString access = NewSecret(QStringLiteral("access-"));
        m_accessTokens << access;
        return HttpResponse::Json(200, {{"access_token", access}, {"expires_in", 3600}, {"token_type", "Bearer"}});
    }
    return OAuthError(QStringLiteral("unsupported_grant_type"));
}

// The answer is built only after the token check and at the time of the request, so changes made
// through CurrentAccount show up in the next answer.
HttpResponse FakeOnlineServices::Authorized(const HttpRequest& request, const std::function<QJsonObject()>& answer)
{
    if (!HasAccess(request))
        return HttpResponse::Json(401, {{"error", "invalid_token"}});
    return HttpResponse::Json(200, answer());
}

bool FakeOnlineServices::HasAccess(const HttpRequest& request) const
{
    const QByteArray authorization = request.Header("Authorization");
    // The refusal flag leaves the known tokens alone; once it is lifted, they work again.
    return !m_refuseAccess && authorization.startsWith("Bearer ") &&
           m_accessTokens.contains(QString::fromLatin1(authorization.mid(7)));
}

// Looks only at cloud sessions, so expiring or refusing Google access tokens does not touch a
// cloud sign-in.
bool FakeOnlineServices::HasCloudSession(const HttpRequest& request) const
{
    const QByteArray authorization = request.Header("Authorization");
    return authorization.startsWith("Bearer ") && m_cloudSessions.contains(QString::fromLatin1(authorization.mid(7)));
}

HttpResponse FakeOnlineServices::DriveFolders(const HttpRequest& request)
{
    if (!HasAccess(request))
        return HttpResponse::Json(401, {{"error", "invalid_token"}});
    // Counts every authorized request, also one whose query is turned down below.
    ++m_folderPages;
    // Understands what a folder listing asks: "'<id>' in parents", the folder type, "trashed = false".
    const QString query = request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    if (!query.contains(QLatin1String("mimeType = 'application/vnd.google-apps.folder'")))
        return HttpResponse::Json(400, {{"error", "only folders are listed here"}});
    // Collects the ids of all parent terms. A folder matches if its parent is among them, and a
    // query without such a term matches folders under any parent.
    const QRegularExpression parentTerm(QStringLiteral("'([^']*)' in parents"));
    QSet<QString> parents;
    for (auto match = parentTerm.globalMatch(query); match.hasNext();)
        parents << match.next().captured(1);
    const bool withoutTrash = query.contains(QLatin1String("trashed = false"));
    QJsonArray matching;
    for (const DriveFolder& folder : m_driveFolders)
        if ((parents.isEmpty() || parents.contains(folder.parent)) && !(withoutTrash && folder.trashed))
            matching << QJsonObject{{"id", folder.id}, {"name", folder.name}};
    // A missing or unreadable pageSize becomes 0 and is raised to 1, giving one folder per page;
    // 100 is the upper limit.
    const int pageSize = std::clamp(request.query.queryItemValue(QStringLiteral("pageSize")).toInt(), 1, 100);
    const QString token = request.query.queryItemValue(QStringLiteral("pageToken"));
    // The token is "page" followed by the index of the first folder to deliver. With 5 matches and
    // a page size of 2 the pages start at 0, "page2" and "page4", and the last one carries no
    // token.
    const int first = token.isEmpty() ? 0 : token.mid(4).toInt();
    QJsonArray page;
    for (int i = first; i < matching.size() && i < first + pageSize; ++i)
        page << matching[i];
    QJsonObject answer{{"files", page}};
    if (first + pageSize < matching.size())
        answer.insert(QStringLiteral("nextPageToken"), QStringLiteral("page%1").arg(first + pageSize));
    return HttpResponse::Json(200, answer);
}

void FakeOnlineServices::AddDriveFolder(const DriveFolder& folder)
{
    m_driveFolders << folder;
}

QList<FakeOnlineServices::DrivePermission> FakeOnlineServices::DrivePermissions() const
{
    return m_drivePermissions;
}

int FakeOnlineServices::FolderPages() const
{
    return m_folderPages;
}

FakeUploads& FakeOnlineServices::Uploads()
{
    return m_uploads;
}

// Refresh tokens stay valid, so a client can recover from the 401 by renewing.
void FakeOnlineServices::ExpireAccessTokens()
{
    m_accessTokens.clear();
}

void FakeOnlineServices::RefuseAccessTokens(bool refuse)
{
    m_refuseAccess = refuse;
}

int FakeOnlineServices::Exchanges() const
{
    return m_exchanges;
}

int FakeOnlineServices::Renewals() const
{
    return m_renewals;
}

QStringList FakeOnlineServices::RevokedTokens() const
{
    return m_revoked;
}

QList<QJsonObject> FakeOnlineServices::CloudSignIns() const
{
    return m_cloudSignIns;
}

QStringList FakeOnlineServices::Secrets() const
{
    return m_secrets;
}
}
