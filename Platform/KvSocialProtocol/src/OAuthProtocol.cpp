#include "Korvel/Social/OAuthProtocol.h"

#include "AddressPolicy.h"
#include "HttpCall.h"
#include "LoopbackReceiver.h"
#include "OAuthGrant.h"
#include "Pkce.h"
#include "RequestBook.h"
#include "SignInPages.h"
#include "UploadDialects.h"
#include "UploadRequest.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <glog/logging.h>

namespace Korvel::Social
{
namespace
{
using RequestId = Ability::Auth::RequestId;

const std::chrono::minutes DEFAULT_SIGN_IN_TIMEOUT{5};
const int MAX_PICTURE_BYTES = 4 * 1024 * 1024;

QByteArray QueryText(const std::initializer_list<std::pair<const char*, QString>>& items)
{
    QByteArray text;
    for (const auto& [name, value] : items)
    {
        if (!text.isEmpty())
            text += '&';
        text += name;
        text += '=';
        text += QUrl::toPercentEncoding(value);
    }
    return text;
}

QString QueryValue(const QUrlQuery& query, const char* name)
{
    return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}
}

class OAuthProtocol::Impl
{
public:
    // One sign-in in the browser, from opening the page to the code exchange.
    struct SignInFlow
    {
        RequestId id = 0;
        FinishCallback callback;
        ProofKey key;
        QByteArray state;
        QString redirectAddress;
        QPointer<LoopbackReceiver> receiver;
    };

    Impl(OAuthProtocol& owner, const ProtocolSetup& setup, const QStringList& scopes)
        : owner(owner)
        , config(setup.config)
        , service(setup.config.service)
        , browser(setup.browser)
        , scopes(scopes)
        , grant(config, setup.accountsFolder, network, requests)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &context, [this] {
            LOG(WARNING) << service << ": sign-in " << flow.id << " timed out waiting for the browser";
            EndSignIn(RequestResult::Error);
        });
    }

    ~Impl() { StopSignIn(); }

    bool SignInConfigured() const
    {
        return !config.clientId.empty() && IsSafeServiceAddress(QUrl(QString::fromStdString(config.authUrl))) &&
               IsSafeServiceAddress(QUrl(QString::fromStdString(config.tokenUrl)));
    }

    RequestId SignIn(FinishCallback callback)
    {
        if (flow.id != 0)
        {
            requests.Cancel(flow.id);
            StopSignIn();
        }
        const RequestId id = requests.Open([callback](RequestId i) { callback(i, RequestResult::Cancelled); });
        flow.id = id;
        flow.callback = std::move(callback);
        const QUrl authAddress(QString::fromStdString(config.authUrl));
        if (!SignInConfigured())
        {
            LOG(ERROR) << service << ": sign-in " << id << " failed: no client id or no https sign-in addresses";
            EndSignIn(RequestResult::Error);
            return id;
        }
        flow.key = MakeProofKey();
        flow.state = RandomUrlSafeText(24);
        flow.receiver =
            new LoopbackReceiver(flow.state, [this](const QUrlQuery& query) { return OnBrowserBack(query); });
        if (!flow.receiver->Listen())
        {
            LOG(ERROR) << service << ": sign-in " << id << " failed: no local port to come back to";
            EndSignIn(RequestResult::Error);
            return id;
        }
        flow.redirectAddress = flow.receiver->RedirectAddress();
        requests.SetStop(id, [this] { StopSignIn(); });
        timer.start(timeout);

        QUrl page = authAddress;
        QByteArray query = page.query(QUrl::FullyEncoded).toLatin1();
        if (!query.isEmpty())
            query += '&';
        query += QueryText({{"response_type", QStringLiteral("code")},
                            {"client_id", QString::fromStdString(config.clientId)},
                            {"redirect_uri", flow.redirectAddress},
                            {"scope", scopes.join(QLatin1Char(' '))},
                            {"state", QString::fromLatin1(flow.state)},
                            {"code_challenge", QString::fromLatin1(flow.key.challenge)},
                            {"code_challenge_method", QStringLiteral("S256")},
                            {"access_type", QStringLiteral("offline")},
                            {"prompt", QStringLiteral("consent")}});
        page.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
        if (!browser || !browser->Open(page))
        {
            LOG(ERROR) << service << ": sign-in " << id << " failed: no browser could be opened";
            EndSignIn(RequestResult::Error);
            return id;
        }
        LOG(INFO) << service << ": sign-in " << id << " waits for the browser";
        return id;
    }

    QString OnBrowserBack(const QUrlQuery& query)
    {
        // The receiver hands over only the request that carries this sign-in's state.
        const RequestId id = flow.id;
        timer.stop();
        const QByteArray code = QueryValue(query, "code").toUtf8();
        if (query.hasQueryItem(QStringLiteral("error")) || code.isEmpty())
        {
            LOG(WARNING) << service << ": sign-in " << id << " failed: the service gave no authorization";
            EndSignIn(RequestResult::Error);
            return SignInFailedPage(productName);
        }
        const QByteArray verifier = std::exchange(flow.key, ProofKey()).verifier;
        grant.Exchange(id, code, verifier, flow.redirectAddress, [this, id](bool ok) {
            if (flow.id == id)
                EndSignIn(ok ? RequestResult::Done : RequestResult::Error);
        });
        return SignInDonePage(productName);
    }

    void EndSignIn(RequestResult result)
    {
        const RequestId id = flow.id;
        FinishCallback callback = std::move(flow.callback);
        StopSignIn();
        if (result != RequestResult::Done)
            LOG(WARNING) << service << ": sign-in " << id << " failed";
        else
            LOG(INFO) << service << ": sign-in " << id << " completed";
        requests.Answer(id, [callback, id, result] { callback(id, result); });
    }

    void StopSignIn()
    {
        timer.stop();
        if (flow.receiver)
        {
            flow.receiver->Stop();
            flow.receiver->deleteLater();
        }
        flow = SignInFlow();
    }

    void Cancel(RequestId id)
    {
        const bool signIn = id != 0 && id == flow.id;
        requests.Cancel(id);
        if (signIn)
            StopSignIn();
    }

    void SignOut()
    {
        requests.CancelAll();
        StopSignIn();
        grant.Forget();
        LOG(INFO) << service << ": signed out";
    }

    void GetJson(RequestId id, const QUrl& address, const char* kind, const JsonCallback& done, bool renewed)
    {
        SendJson(id, "GET", address, QByteArray(), kind, done, renewed);
    }

    void SendJson(RequestId id, const QByteArray& verb, const QUrl& address, const QByteArray& body,
                  const char* kind, const JsonCallback& done, bool renewed)
    {
        if (!IsSafeServiceAddress(address))
        {
            LOG(ERROR) << service << ": " << kind << " request " << id << " not sent: not an https address";
            done(false, QJsonObject());
            return;
        }
        grant.WithAccessToken([=](const QByteArray& token) {
            if (!requests.IsOpen(id))
                return;
            if (token.isEmpty())
            {
                LOG(WARNING) << service << ": " << kind << " request " << id << " failed: no access token";
                done(false, QJsonObject());
                return;
            }
            QNetworkRequest request = MakeRequest(address);
            request.setRawHeader("Authorization", "Bearer " + token);
            if (!body.isEmpty())
                request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            VLOG(30) << service << ": " << kind << " request " << id << " sent";
            requests.SetStop(id, SendRequest(network, context, request, verb, body,
                                             [=](const HttpAnswer& answer) {
                                                 VLOG(30) << service << ": " << kind << " request " << id
                                                          << " answered with HTTP " << answer.status;
                                                 if (answer.status == 401 && !renewed)
                                                 {
                                                     grant.DropAccessToken(token);
                                                     SendJson(id, verb, address, body, kind, done, true);
                                                     return;
                                                 }
                                                 const QJsonDocument json = QJsonDocument::fromJson(answer.body);
                                                 done(answer.IsSuccess() && json.isObject(), json.object());
                                             }));
        });
    }

    RequestId ResumableUpload(const QString& path, const QUrl& start, const QJsonObject& metadata,
                              const QByteArray& contentType, const LinkOf& link, UploadFinishCallback finished,
                              UploadProgressCallback progress)
    {
        const auto cancelled = [finished](RequestId id) {
            finished(id, RequestResult::Cancelled, Ability::DefaultSharingResult());
        };
        Authorizer authorize;
        authorize.get = [this](std::function<void(const QByteArray&)> then) {
            grant.WithAccessToken([then](const QByteArray& token) {
                then(token.isEmpty() ? QByteArray() : "Bearer " + token);
            });
        };
        authorize.refused = [this](const QByteArray& header) { grant.DropAccessToken(header.mid(7)); };
        const auto done = [this, link, finished](RequestId id, bool ok, const HttpAnswer& answer) {
            const QJsonObject stored = QJsonDocument::fromJson(answer.body).object();
            Ability::DefaultSharingResult result;
            if (ok)
                result.link = link(stored);
            if (ok && result.link.isValid())
                LOG(INFO) << service << ": upload " << id << " completed";
            else
                LOG(WARNING) << service << ": upload " << id << " failed with HTTP " << answer.status;
            const RequestResult outcome = ok && result.link.isValid() ? RequestResult::Done : RequestResult::Error;
            requests.Answer(id, [finished, id, outcome, result] { finished(id, outcome, result); });
        };
        if (!grant.HasRefreshToken() || !IsSafeServiceAddress(start))
        {
            LOG(WARNING) << service << ": upload not started: not signed in or not an https address";
            const RequestId id = requests.Open(cancelled);
            requests.Answer(id, [finished, id] { finished(id, RequestResult::Error, Ability::DefaultSharingResult()); });
            return id;
        }
        const RequestId id =
            StartUpload(requests, context, std::make_unique<GoogleUploadDialect>(start, metadata, contentType),
                        authorize, path, cancelled, progress, done);
        LOG(INFO) << service << ": upload " << id << " started";
        return id;
    }

    template <class Value, class Callback, class Pick>
    RequestId RequestAccountValue(Callback callback, const char* kind, Pick pick)
    {
        const RequestId id = requests.Open([callback](RequestId i) { callback(i, RequestResult::Cancelled, Value()); });
        if (!grant.HasRefreshToken())
        {
            LOG(WARNING) << service << ": " << kind << " request " << id << " failed: not signed in";
            requests.Answer(id, [callback, id] { callback(id, RequestResult::Error, Value()); });
            return id;
        }
        owner.FetchAccount(id, [this, id, callback, pick](bool ok, const AccountInfo& info) {
            if (!ok)
            {
                requests.Answer(id, [callback, id] { callback(id, RequestResult::Error, Value()); });
                return;
            }
            requests.Answer(id, [callback, id, value = pick(info)] { callback(id, RequestResult::Done, value); });
        });
        return id;
    }

    RequestId RequestPicture(UserPictureCallback callback)
    {
        const RequestId id = requests.Open([callback](RequestId i) { callback(i, RequestResult::Cancelled, QPixmap()); });
        const auto fail = [this, id, callback] {
            requests.Answer(id, [callback, id] { callback(id, RequestResult::Error, QPixmap()); });
        };
        if (!grant.HasRefreshToken())
        {
            LOG(WARNING) << service << ": picture request " << id << " failed: not signed in";
            fail();
            return id;
        }
        owner.FetchAccount(id, [this, id, callback, fail](bool ok, const AccountInfo& info) {
            if (!ok)
            {
                fail();
                return;
            }
            if (!IsAllowedPictureAddress(info.picture, QString::fromStdString(config.pictureHosts)))
            {
                LOG(WARNING) << service << ": picture request " << id
                             << " refused: the picture is not at an https address of the service";
                fail();
                return;
            }
            VLOG(30) << service << ": picture request " << id << " sent";
            requests.SetStop(id, SendRequest(network, context, MakeRequest(info.picture), "GET", QByteArray(),
                                             [this, id, callback, fail](const HttpAnswer& answer) {
                                                 VLOG(30) << service << ": picture request " << id
                                                          << " answered with HTTP " << answer.status;
                                                 QImage image;
                                                 if (!answer.IsSuccess() || answer.body.size() > MAX_PICTURE_BYTES ||
                                                     !image.loadFromData(answer.body))
                                                 {
                                                     fail();
                                                     return;
                                                 }
                                                 requests.Answer(id, [callback, id, image] {
                                                     callback(id, RequestResult::Done, QPixmap::fromImage(image));
                                                 });
                                             }));
        });
        return id;
    }

    OAuthProtocol& owner;
    const Rv::SocialServiceConfig config;
    const std::string service;
    const std::shared_ptr<IBrowserOpener> browser;
    const QStringList scopes;
    QString productName;
    std::chrono::milliseconds timeout = DEFAULT_SIGN_IN_TIMEOUT;
    QNetworkAccessManager network;
    OAuthGrant grant;
    QTimer timer;
    SignInFlow flow;
    // Declared after what their stop functions touch, so they are destroyed first.
    RequestBook requests;
    QObject context;
};

OAuthProtocol::OAuthProtocol(const ProtocolSetup& setup, const QStringList& scopes)
    : m_impl(new Impl(*this, setup, scopes))
{
}

OAuthProtocol::~OAuthProtocol() = default;

void OAuthProtocol::SetProductName(const QString& name)
{
    m_impl->productName = name;
}

bool OAuthProtocol::IsAuthenticated() const
{
    return m_impl->grant.HasRefreshToken();
}

bool OAuthProtocol::IsSignInConfigured() const
{
    return m_impl->SignInConfigured();
}

Ability::Auth::RequestId OAuthProtocol::SignIn(const QMap<QString, QString>&, FinishCallback callback)
{
    return m_impl->SignIn(std::move(callback));
}

void OAuthProtocol::SignOut()
{
    m_impl->SignOut();
}

Ability::Auth::RequestId OAuthProtocol::RequestUserName(UserNameCallback callback)
{
    return m_impl->RequestAccountValue<QString>(std::move(callback), "name",
                                                [](const AccountInfo& info) { return info.name; });
}

Ability::Auth::RequestId OAuthProtocol::RequestUserProfile(UserProfileCallback callback)
{
    return m_impl->RequestAccountValue<QUrl>(std::move(callback), "profile",
                                             [](const AccountInfo& info) { return info.profile; });
}

Ability::Auth::RequestId OAuthProtocol::RequestUserPicture(UserPictureCallback callback)
{
    return m_impl->RequestPicture(std::move(callback));
}

void OAuthProtocol::CancelRequest(RequestId id)
{
    m_impl->Cancel(id);
}

void OAuthProtocol::SetSignInTimeout(std::chrono::milliseconds timeout)
{
    m_impl->timeout = timeout;
}

QString OAuthProtocol::ServiceName() const
{
    return QString::fromStdString(m_impl->service);
}

const Rv::SocialServiceConfig& OAuthProtocol::Config() const
{
    return m_impl->config;
}

void OAuthProtocol::GetJson(RequestId id, const QUrl& address, const char* kind, JsonCallback done)
{
    m_impl->GetJson(id, address, kind, done, false);
}

void OAuthProtocol::SendJson(RequestId id, const QByteArray& verb, const QUrl& address, const QJsonObject& body,
                             const char* kind, JsonCallback done)
{
    m_impl->SendJson(id, verb, address, QJsonDocument(body).toJson(QJsonDocument::Compact), kind, done, false);
}

Ability::Auth::RequestId OAuthProtocol::OpenRequest(std::function<void(RequestId)> cancelled)
{
    return m_impl->requests.Open(std::move(cancelled));
}

void OAuthProtocol::AnswerRequest(RequestId id, std::function<void()> answer)
{
    m_impl->requests.Answer(id, std::move(answer));
}

Ability::Auth::RequestId OAuthProtocol::ResumableUpload(const QString& path, const QUrl& start,
                                                        const QJsonObject& metadata, const QByteArray& contentType,
                                                        LinkOf link, UploadFinishCallback finished,
                                                        UploadProgressCallback progress)
{
    return m_impl->ResumableUpload(path, start, metadata, contentType, link, std::move(finished), std::move(progress));
}

void OAuthProtocol::FetchUserInfo(RequestId id, AccountCallback done)
{
    GetJson(id, QUrl(QString::fromStdString(Config().userInfoUrl)), "user information",
            [done](bool ok, const QJsonObject& answer) {
                AccountInfo info;
                info.name = answer.value(QLatin1String("name")).toString();
                info.picture = QUrl(answer.value(QLatin1String("picture")).toString());
                done(ok, info);
            });
}
}
