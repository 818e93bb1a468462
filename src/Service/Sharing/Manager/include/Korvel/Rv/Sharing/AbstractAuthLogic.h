/*
 * Declares how an account is signed in, signed out and refreshed: callers start these through
 * plain calls and read the result through getters, while the signals carry a new name, profile,
 * picture or state to whoever is connected.
 */
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <cstdint>

namespace Korvel::Rv::Service::Sharing
{
// The sign-in state of one online account.
class AbstractAuthLogic : public QObject
{
    Q_OBJECT
public:
    enum UserState : std::int32_t
    {
        LoggedIn = 0,
        // Signed in, but the account cannot be used (a YouTube account without channel).
        InvalidProfile = 1,
        LoggedOut = 2,
    };
    Q_ENUM(UserState)

    ~AbstractAuthLogic() override;

    virtual void UpdateUserInfo() = 0;
    virtual QString GetUserName() const = 0;
    virtual QUrl GetUserProfile() const = 0;
    virtual QPixmap GetUserPicture() const = 0;
    virtual void LogIn() = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual UserState GetUserState() const = 0;
    virtual void Cancel() = 0;

signals:
    void UserNameUpdated(const QString& name);
    void UserProfileUpdated(const QUrl& profile);
    void UserPictureUpdated(const QPixmap& picture);
    // The type is spelled in full because moc records signal parameters as text, which
    // string-based connections compare.
    void UserStateUpdated(Korvel::Rv::Service::Sharing::AbstractAuthLogic::UserState state);
};
}
