#pragma once

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/AbstractAuthLogic.h>
#include <Korvel/Rv/Sharing/LifetimeGuard.h>
#include <Korvel/Social/Ability/Auth.h>

#include <QSet>

#include <functional>
#include <memory>
#include <string>

namespace Korvel::Rv::Service::Sharing
{
// The sign-in state and user values (name, profile link, picture) of an account whose service
// tells them: the one design of the YouTube and Google Drive login logics. The logic owns one
// core, forwards its operations to it, and the core emits the logic's signals.
class AccountAuthCore
{
public:
    using UserState = AbstractAuthLogic::UserState;

    struct Options
    {
        // Prefix of the answer log lines, e.g. "YouTubeSharingLogic".
        std::string logName;
        // YouTube: an empty or failed profile link makes a signed-in account InvalidProfile.
        bool profileDecidesState = false;
        // Google Drive: the refresh announces the state first of all, before any user value.
        bool announceStateFirst = false;
        // Told the state when the refresh finds no account and after each profile answer.
        std::function<void(UserState)> stateReport;
    };

    // A null protocol object throws std::logic_error.
    AccountAuthCore(AbstractAuthLogic& owner, const std::shared_ptr<Social::Ability::Auth>& protocol,
                    Options options);
    // Cancels every pending request; their answers find the core gone and do nothing.
    ~AccountAuthCore();

    // The log lines of these three begin with `caller`, the signature of the login logic's operation.
    void UpdateUserInfo(const char* caller);
    QString GetUserName() const { return m_userName; }
    QUrl GetUserProfile() const { return m_profile; }
    QPixmap GetUserPicture() const { return m_picture; }
    void LogIn(const char* caller);
    void LogOut(const char* caller);
    bool IsLoggedIn() const;
    // Whether this program is set up to sign in to the service (see Ability::Auth).
    bool IsSignInConfigured() const;
    UserState GetUserState() const;
    void Cancel();

private:
    using RequestId = Social::Ability::Auth::RequestId;

    void OnProfile(RequestId id, Social::RequestResult result, const QUrl& profile);
    void OnPicture(RequestId id, Social::RequestResult result, const QPixmap& picture);
    void OnName(RequestId id, Social::RequestResult result, const QString& name);
    void OnLogIn(RequestId id, Social::RequestResult result);
    // Reports the computed state (when a report is wanted) and announces it if it changed.
    // False when a slot destroyed the owner meanwhile.
    bool ReportState(bool report);
    std::string AnswerPrefix(const char* operation) const;

    AbstractAuthLogic& m_owner;
    QUrl m_profile;
    QString m_userName;
    QPixmap m_picture;
    UserState m_userState = AbstractAuthLogic::LoggedOut;
    bool m_profileFetched = false;
    QSet<RequestId> m_pendingRequests;
    Options m_options;
    Korvel::NotNull<std::shared_ptr<Social::Ability::Auth>> m_protocol;
    LifetimeGuard m_guard;
};
}
