#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/AccountAuthCore.h>

#include <memory>

namespace Korvel::Rv::Service::Sharing
{
// A login logic whose service tells the account's name, profile link and picture (YouTube,
// Google Drive): every operation is the core's. The service's logic gives the core's options
// and calls UpdateUserInfo() once at the end of its constructor.
class AccountAuthLogic : public AbstractAuthLogic
{
    Q_OBJECT
public:
    ~AccountAuthLogic() override;

    void UpdateUserInfo() override;
    QString GetUserName() const override;
    QUrl GetUserProfile() const override;
    QPixmap GetUserPicture() const override;
    void LogIn() override;
    void LogOut() override;
    bool IsLoggedIn() const override;
    // Whether this program is set up to sign in to the service at all (a client id, its addresses).
    bool IsSignInConfigured() const;
    UserState GetUserState() const override;
    void Cancel() override;

protected:
    // A null protocol object throws std::logic_error.
    AccountAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol, AccountAuthCore::Options options);

private:
    Korvel::PropagateConstPtr<AccountAuthCore, Korvel::UniquePtr> m_impl;
};
}
