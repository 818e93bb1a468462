#pragma once

#include "Korvel/Social/RequestResult.h"

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace Korvel::Social::Ability
{
// Signing in to an online account. Every answering operation returns its request id at once and
// later calls its callback exactly once, on the GUI thread, never before it returned.
class Auth
{
public:
    using RequestId = std::int64_t;
    using FinishCallback = std::function<void(RequestId, RequestResult)>;
    using UserNameCallback = std::function<void(RequestId, RequestResult, const QString&)>;
    using UserProfileCallback = std::function<void(RequestId, RequestResult, const QUrl&)>;
    using UserPictureCallback = std::function<void(RequestId, RequestResult, const QPixmap&)>;

    virtual ~Auth() = default;

    // True while credentials of a signed-in user are stored.
    virtual bool IsAuthenticated() const = 0;
    virtual RequestId SignIn(const QMap<QString, QString>& parameters, FinishCallback callback) = 0;
    // False when this program is not set up to sign in to the service (it has no client id or no
    // https address of the service): every sign-in fails before anything is sent.
    virtual bool IsSignInConfigured() const { return true; }
    // Forgets the credentials and cancels the pending requests.
    virtual void SignOut() = 0;
    virtual RequestId RequestUserName(UserNameCallback callback) = 0;
    virtual RequestId RequestUserProfile(UserProfileCallback callback) = 0;
    virtual RequestId RequestUserPicture(UserPictureCallback callback) = 0;
    // The request's callback later reports Cancelled; an unknown or answered id does nothing.
    virtual void CancelRequest(RequestId id) = 0;
};
}
