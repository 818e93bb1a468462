#pragma once

#include "HttpCall.h"
#include "RequestBook.h"
#include "TokenFile.h"

#include "Korvel/Rv/UserSettings/ISocialProtocolFactory.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QNetworkAccessManager;

namespace Korvel::Social
{
// The tokens of one OAuth 2.0 service: the code exchange, the refresh token in the token file,
// the access token in memory, its renewal (one renewal at a time, shared by every request that
// waits for it) and the withdrawal at sign-out. Log lines name the step, the HTTP status and the
// request id, never a token, code, verifier or secret.
class OAuthGrant
{
public:
    using Id = RequestBook::Id;

    OAuthGrant(const Rv::SocialServiceConfig& config, const QString& accountsFolder, QNetworkAccessManager& network,
               RequestBook& requests);

    bool HasRefreshToken() const;
    // Exchanges an authorization code for tokens and stores the refresh token; `done(true)` on
    // success. Stopped by cancelling `id`.
    void Exchange(Id id, const QByteArray& code, const QByteArray& verifier, const QString& redirectAddress,
                  std::function<void(bool)> done);
    // Calls `then` with a usable access token, renewing it first when needed, or with an empty
    // one when none can be had.
    void WithAccessToken(std::function<void(const QByteArray&)> then);
    // The service refused `token` (401): the next WithAccessToken renews it.
    void DropAccessToken(const QByteArray& token);
    // Deletes the token file, forgets the access token, stops a renewal in flight (its answer
    // never comes, so it writes nothing; requests waiting for it get no token) and withdraws the
    // grant at the service.
    void Forget();
    const TokenFile& File() const;

private:
    void Renew();
    void OnRenewalAnswer(const HttpAnswer& answer);
    void FinishRenewal(const QByteArray& token);
    bool StoreTokens(const QByteArray& answer);
    QByteArray StoredRefreshToken() const;

    const Rv::SocialServiceConfig& m_config;
    std::string m_service;
    TokenFile m_file;
    QNetworkAccessManager& m_network;
    RequestBook& m_requests;
    QByteArray m_accessToken;
    QDateTime m_accessTokenExpiry;
    bool m_renewing = false;
    // Aborts the renewal in flight without an answer; empty when none is.
    std::function<void()> m_stopRenewal;
    std::vector<std::function<void(const QByteArray&)>> m_waiting;
    // Answers arrive only while it lives: the first member to go.
    QObject m_context;
};
}
