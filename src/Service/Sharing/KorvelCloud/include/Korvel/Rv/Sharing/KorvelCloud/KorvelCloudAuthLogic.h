#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/AbstractAuthLogic.h>
#include <Korvel/Social/RequestResult.h>

#include <memory>

namespace Korvel::App
{
class IHardwareIdSource;
}

namespace Korvel::Social::Ability
{
class Auth;
}

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
// The Korvel Cloud account: signs in with the machine's identifier as the only parameter and
// keeps no user values. Its state is announced only when a sign-in answers, and only when it
// changed; SignInAnswered tells every answer, so that a refused sign-in can be waited for too.
class KorvelCloudAuthLogic : public AbstractAuthLogic
{
    Q_OBJECT
public:
    // A service without a client or a null identifier source throws std::logic_error.
    KorvelCloudAuthLogic(const std::shared_ptr<SocialSettings>& socialSettings,
                         const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource);
    KorvelCloudAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol,
                         const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource);
    ~KorvelCloudAuthLogic() override;

    void UpdateUserInfo() override;
    QString GetUserName() const override;
    QUrl GetUserProfile() const override;
    QPixmap GetUserPicture() const override;
    void LogIn() override;
    void LogOut() override;
    bool IsLoggedIn() const override;
    // Whether this program is set up to reach the cloud at all (an https address of the service).
    bool IsSignInConfigured() const;
    UserState GetUserState() const override;
    void Cancel() override;

signals:
    // After each answer to a sign-in of LogIn (after UserStateUpdated, when the state changed).
    void SignInAnswered(Korvel::Social::RequestResult result);

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
