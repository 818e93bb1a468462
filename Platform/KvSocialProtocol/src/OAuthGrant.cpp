#include "OAuthGrant.h"

#include "AddressPolicy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

#include <glog/logging.h>

#include <utility>

namespace Korvel::Social
{
namespace
{
const char REFRESH_TOKEN_KEY[] = "refresh_token";
// An access token is renewed this long before the service would refuse it.
const int EXPIRY_MARGIN_S = 60;

QNetworkRequest FormRequest(const std::string& address)
{
    QNetworkRequest request = MakeRequest(QUrl(QString::fromStdString(address)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

bool IsSafe(const std::string& address)
{
    return IsSafeServiceAddress(QUrl(QString::fromStdString(address)));
}
}

OAuthGrant::OAuthGrant(const Rv::SocialServiceConfig& config, const QString& accountsFolder,
                       QNetworkAccessManager& network, RequestBook& requests)
    : m_config(config)
    , m_service(config.service)
    , m_file(accountsFolder, QString::fromStdString(config.service))
    , m_network(network)
    , m_requests(requests)
{
}

bool OAuthGrant::HasRefreshToken() const
{
    return !StoredRefreshToken().isEmpty();
}

const TokenFile& OAuthGrant::File() const
{
    return m_file;
}

QByteArray OAuthGrant::StoredRefreshToken() const
{
    return m_file.Read().value(QLatin1String(REFRESH_TOKEN_KEY)).toString().toUtf8();
}

void OAuthGrant::Exchange(Id id, const QByteArray& code, const QByteArray& verifier, const QString& redirectAddress,
                          std::function<void(bool)> done)
{
    if (!IsSafe(m_config.tokenUrl))
    {
        LOG(ERROR) << m_service << ": the token address is not an https address; sign-in " << id << " failed";
        done(false);
        return;
    }
    const QByteArray body = FormBody({{"grant_type", "authorization_code"},
                                      {"code", code},
                                      {"code_verifier", verifier},
                                      {"redirect_uri", redirectAddress.toUtf8()},
                                      {"client_id", QByteArray::fromStdString(m_config.clientId)},
                                      {"client_secret", QByteArray::fromStdString(m_config.clientSecret)}});
    VLOG(30) << m_service << ": token exchange of sign-in " << id << " sent";
    m_requests.SetStop(id, SendRequest(m_network, m_context, FormRequest(m_config.tokenUrl), "POST", body,
                                       [this, id, done = std::move(done)](const HttpAnswer& answer) {
                                           VLOG(30) << m_service << ": token exchange of sign-in " << id
                                                    << " answered with HTTP " << answer.status;
                                           done(answer.IsSuccess() && StoreTokens(answer.body));
                                       }));
}

bool OAuthGrant::StoreTokens(const QByteArray& answer)
{
    const QJsonObject tokens = QJsonDocument::fromJson(answer).object();
    const QString refreshToken = tokens.value(QLatin1String(REFRESH_TOKEN_KEY)).toString();
    const QString accessToken = tokens.value(QLatin1String("access_token")).toString();
    if (accessToken.isEmpty() || (refreshToken.isEmpty() && !HasRefreshToken()))
    {
        LOG(ERROR) << m_service << ": the token answer lacks its tokens";
        return false;
    }
    if (!refreshToken.isEmpty() && !m_file.Write(QJsonObject{{QLatin1String(REFRESH_TOKEN_KEY), refreshToken}}))
        return false;
    m_accessToken = accessToken.toUtf8();
    const int lifetime = tokens.value(QLatin1String("expires_in")).toInt(0);
    m_accessTokenExpiry = lifetime > EXPIRY_MARGIN_S
                              ? QDateTime::currentDateTimeUtc().addSecs(lifetime - EXPIRY_MARGIN_S)
                              : QDateTime();
    return true;
}

void OAuthGrant::WithAccessToken(std::function<void(const QByteArray&)> then)
{
    const bool expired = m_accessTokenExpiry.isValid() && QDateTime::currentDateTimeUtc() >= m_accessTokenExpiry;
    if (!m_accessToken.isEmpty() && !expired)
    {
        then(m_accessToken);
        return;
    }
    m_accessToken.clear();
    m_waiting.push_back(std::move(then));
    if (!m_renewing)
        Renew();
}

void OAuthGrant::DropAccessToken(const QByteArray& token)
{
    if (m_accessToken == token)
        m_accessToken.clear();
}

void OAuthGrant::Renew()
{
    const QByteArray refreshToken = StoredRefreshToken();
    if (refreshToken.isEmpty() || !IsSafe(m_config.tokenUrl))
    {
        LOG(WARNING) << m_service << ": no access token can be had (not signed in, or the token address is not https)";
        FinishRenewal(QByteArray());
        return;
    }
    m_renewing = true;
    VLOG(30) << m_service << ": access token renewal sent";
    const QByteArray body = FormBody({{"grant_type", "refresh_token"},
                                      {"refresh_token", refreshToken},
                                      {"client_id", QByteArray::fromStdString(m_config.clientId)},
                                      {"client_secret", QByteArray::fromStdString(m_config.clientSecret)}});
    m_stopRenewal = SendRequest(m_network, m_context, FormRequest(m_config.tokenUrl), "POST", body,
                                [this](const HttpAnswer& answer) { OnRenewalAnswer(answer); });
}

void OAuthGrant::OnRenewalAnswer(const HttpAnswer& answer)
{
    m_stopRenewal = nullptr;
    VLOG(30) << m_service << ": access token renewal answered with HTTP " << answer.status;
    if (answer.IsSuccess() && StoreTokens(answer.body))
    {
        FinishRenewal(m_accessToken);
        return;
    }
    const QString error = QJsonDocument::fromJson(answer.body).object().value(QLatin1String("error")).toString();
    if (answer.status == 400 && error == QLatin1String("invalid_grant"))
    {
        LOG(WARNING) << m_service << ": the service no longer accepts the stored sign-in; it is deleted";
        m_file.Remove();
    }
    FinishRenewal(QByteArray());
}

void OAuthGrant::FinishRenewal(const QByteArray& token)
{
    m_renewing = false;
    for (const auto& then : std::exchange(m_waiting, {}))
        then(token);
}

void OAuthGrant::Forget()
{
    const QByteArray refreshToken = StoredRefreshToken();
    if (m_stopRenewal)
    {
        std::exchange(m_stopRenewal, nullptr)();
        VLOG(30) << m_service << ": access token renewal stopped by the sign-out";
        FinishRenewal(QByteArray());
    }
    m_accessToken.clear();
    m_accessTokenExpiry = QDateTime();
    m_file.Remove();
    if (refreshToken.isEmpty() || !IsSafe(m_config.revokeUrl))
        return;
    VLOG(30) << m_service << ": grant withdrawal sent";
    SendRequest(m_network, m_context, FormRequest(m_config.revokeUrl), "POST", FormBody({{"token", refreshToken}}),
                [service = m_service](const HttpAnswer& answer) {
                    VLOG(30) << service << ": grant withdrawal answered with HTTP " << answer.status;
                });
}
}
