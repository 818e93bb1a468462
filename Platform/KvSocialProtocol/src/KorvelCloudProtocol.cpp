#include "Korvel/Social/KorvelCloudProtocol.h"

#include "AddressPolicy.h"
#include "HttpCall.h"
#include "RequestBook.h"
#include "TokenFile.h"
#include "UploadDialects.h"
#include "UploadRequest.h"

#include <QFileInfo>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <glog/logging.h>

namespace Korvel::Social
{
namespace
{
using RequestId = Ability::Auth::RequestId;

const char SESSION_KEY[] = "session_token";
const QString NOT_SIGNED_IN = QStringLiteral(R"({"error":"Not signed in"})");

// The cloud's error reply when it is a JSON object with a string "error" member; otherwise one
// made here, so that a failure never reads as success.
QString ErrorText(const HttpAnswer& answer)
{
    const QJsonDocument reply = QJsonDocument::fromJson(answer.body);
    if (reply.isObject() && reply.object().value(QLatin1String("error")).isString())
        return QString::fromUtf8(answer.body);
    const QString what = answer.status == 0 ? QStringLiteral("No answer from the cloud")
                                            : QStringLiteral("The cloud answered HTTP %1").arg(answer.status);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"error", what}}).toJson(QJsonDocument::Compact));
}
}

const QString KorvelCloudProtocol::PARAMETER_HUID = QStringLiteral("HUID");

class KorvelCloudProtocol::Impl
{
public:
    explicit Impl(const ProtocolSetup& setup)
        : config(setup.config), file(setup.accountsFolder, QString::fromStdString(setup.config.service))
    {
    }

    QByteArray Session() const { return file.Read().value(QLatin1String(SESSION_KEY)).toString().toUtf8(); }

    RequestId SignIn(const QMap<QString, QString>& parameters, FinishCallback callback)
    {
        const RequestId id = requests.Open([callback](RequestId i) { callback(i, RequestResult::Cancelled); });
        const auto finish = [this, id, callback](RequestResult result) {
            if (result == RequestResult::Done)
                LOG(INFO) << "KorvelCloud: sign-in " << id << " completed";
            else
                LOG(WARNING) << "KorvelCloud: sign-in " << id << " failed";
            requests.Answer(id, [callback, id, result] { callback(id, result); });
        };
        const QString machineId = parameters.value(PARAMETER_HUID);
        const QUrl address(QString::fromStdString(config.apiUrl) + QStringLiteral("/auth"));
        if (machineId.isEmpty() || !IsSafeServiceAddress(address))
        {
            LOG(ERROR) << "KorvelCloud: sign-in " << id << " not sent: no machine id or no https address";
            finish(RequestResult::Error);
            return id;
        }
        QNetworkRequest request = MakeRequest(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray body = QJsonDocument(QJsonObject{{PARAMETER_HUID, machineId}}).toJson(QJsonDocument::Compact);
        VLOG(30) << "KorvelCloud: sign-in " << id << " sent";
        requests.SetStop(id, SendRequest(network, context, request, "POST", body,
                                         [this, id, finish](const HttpAnswer& answer) {
                                             VLOG(30) << "KorvelCloud: sign-in " << id << " answered with HTTP "
                                                      << answer.status;
                                             const QString session = QJsonDocument::fromJson(answer.body)
                                                                         .object()
                                                                         .value(QLatin1String("token"))
                                                                         .toString();
                                             const bool ok = answer.IsSuccess() && !session.isEmpty() &&
                                                             file.Write({{QLatin1String(SESSION_KEY), session}});
                                             finish(ok ? RequestResult::Done : RequestResult::Error);
                                         }));
        return id;
    }

    void SignOut()
    {
        requests.CancelAll();
        const QByteArray session = Session();
        file.Remove();
        LOG(INFO) << "KorvelCloud: signed out";
        const QUrl address(QString::fromStdString(config.revokeUrl));
        if (session.isEmpty() || !IsSafeServiceAddress(address))
            return;
        QNetworkRequest request = MakeRequest(address);
        request.setRawHeader("Authorization", "Bearer " + session);
        VLOG(30) << "KorvelCloud: session withdrawal sent";
        SendRequest(network, context, request, "POST", QByteArray(), [](const HttpAnswer& answer) {
            VLOG(30) << "KorvelCloud: session withdrawal answered with HTTP " << answer.status;
        });
    }

    RequestId Upload(const QString& path, const QString& kind, UploadFinishCallback finished,
                     UploadProgressCallback progress)
    {
        const auto cancelled = [finished](RequestId id) {
            const QString error = QStringLiteral("{\"error\":\"Cancelled\"}");
            finished(id, RequestResult::Cancelled, KorvelCloudSharingResult{QUrl(), error});
        };
        const auto done = [this, finished](RequestId id, bool ok, const HttpAnswer& answer) {
            KorvelCloudSharingResult result;
            const QUrl link(QJsonDocument::fromJson(answer.body).object().value(QLatin1String("link")).toString());
            ok = ok && link.isValid() && !link.isRelative();
            if (ok)
                result.link = link;
            else
                result.error = Session().isEmpty() ? NOT_SIGNED_IN : ErrorText(answer);
            if (ok)
                LOG(INFO) << "KorvelCloud: upload " << id << " completed";
            else
                LOG(WARNING) << "KorvelCloud: upload " << id << " failed with HTTP " << answer.status;
            const RequestResult outcome = ok ? RequestResult::Done : RequestResult::Error;
            requests.Answer(id, [finished, id, outcome, result] { finished(id, outcome, result); });
        };
        Authorizer authorize;
        authorize.get = [this](std::function<void(const QByteArray&)> then) {
            const QByteArray session = Session();
            then(session.isEmpty() ? QByteArray() : "Bearer " + session);
        };
        authorize.refused = [this](const QByteArray& header) { DropSession(header); };
        const QString api = QString::fromStdString(config.apiUrl);
        if (Session().isEmpty() || !IsSafeServiceAddress(QUrl(api)))
        {
            LOG(WARNING) << "KorvelCloud: upload not started: not signed in or not an https address";
            const RequestId id = requests.Open(cancelled);
            done(id, false, HttpAnswer{0, NOT_SIGNED_IN.toUtf8(), {}});
            return id;
        }
        const RequestId id =
            StartUpload(requests, context, std::make_unique<CloudUploadDialect>(api, QFileInfo(path).fileName(), kind),
                        authorize, path, cancelled, progress, done);
        LOG(INFO) << "KorvelCloud: upload " << id << " started";
        return id;
    }

    // The cloud refused the session sent as `header` (401): it is no sign-in any more. The next
    // sign-in asks for a new one; a session stored since then stays.
    void DropSession(const QByteArray& header)
    {
        const QByteArray session = Session();
        if (session.isEmpty() || header != "Bearer " + session)
            return;
        LOG(WARNING) << "KorvelCloud: the cloud no longer accepts the stored session; it is deleted";
        file.Remove();
    }

    template <class Value, class Callback>
    RequestId Unavailable(Callback callback)
    {
        const RequestId id = requests.Open([callback](RequestId i) { callback(i, RequestResult::Cancelled, Value()); });
        requests.Answer(id, [callback, id] { callback(id, RequestResult::Error, Value()); });
        return id;
    }

    const Rv::SocialServiceConfig config;
    const TokenFile file;
    QNetworkAccessManager network;
    RequestBook requests;
    QObject context;
};

KorvelCloudProtocol::KorvelCloudProtocol(const ProtocolSetup& setup) : m_impl(new Impl(setup))
{
}

KorvelCloudProtocol::~KorvelCloudProtocol() = default;

void KorvelCloudProtocol::SetProductName(const QString&)
{
}

bool KorvelCloudProtocol::IsAuthenticated() const
{
    return !m_impl->Session().isEmpty();
}

bool KorvelCloudProtocol::IsSignInConfigured() const
{
    return IsSafeServiceAddress(QUrl(QString::fromStdString(m_impl->config.apiUrl) + QStringLiteral("/auth")));
}

Ability::Auth::RequestId KorvelCloudProtocol::SignIn(const QMap<QString, QString>& parameters, FinishCallback callback)
{
    return m_impl->SignIn(parameters, std::move(callback));
}

void KorvelCloudProtocol::SignOut()
{
    m_impl->SignOut();
}

Ability::Auth::RequestId KorvelCloudProtocol::RequestUserName(UserNameCallback callback)
{
    return m_impl->Unavailable<QString>(std::move(callback));
}

Ability::Auth::RequestId KorvelCloudProtocol::RequestUserProfile(UserProfileCallback callback)
{
    return m_impl->Unavailable<QUrl>(std::move(callback));
}

Ability::Auth::RequestId KorvelCloudProtocol::RequestUserPicture(UserPictureCallback callback)
{
    return m_impl->Unavailable<QPixmap>(std::move(callback));
}

void KorvelCloudProtocol::CancelRequest(RequestId id)
{
    m_impl->requests.Cancel(id);
}

Ability::Auth::RequestId KorvelCloudProtocol::UploadVideo(const QString& path, const QMap<QString, QString>&,
                                                          UploadFinishCallback finished, UploadProgressCallback progress)
{
    return m_impl->Upload(path, QStringLiteral("video"), std::move(finished), std::move(progress));
}

Ability::Auth::RequestId KorvelCloudProtocol::UploadImage(const QString& path, const QMap<QString, QString>&,
                                                          UploadFinishCallback finished, UploadProgressCallback progress)
{
    return m_impl->Upload(path, QStringLiteral("image"), std::move(finished), std::move(progress));
}
}
