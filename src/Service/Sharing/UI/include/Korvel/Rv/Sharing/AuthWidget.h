#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <KorvelWidget/KFrame.h>

#include <memory>

namespace Korvel::Social::Ability
{
class Auth;
}

namespace Korvel::Rv::UI
{
// The sign-in strip of one online account: the service's logo, and either "Sign In..." or
// "Sign Out..." with "You are signed in as <name>" linking to the account's profile. Signing in
// and out goes straight to the authorizer; signing out asks first.
class AuthWidget : public KFrame
{
    Q_OBJECT
public:
    explicit AuthWidget(QWidget* parent = nullptr);
    // Cancels the requests still waiting; their answers find the strip gone and do nothing.
    ~AuthWidget() override;

    void SetAuthorizer(const std::shared_ptr<Social::Ability::Auth>& authorizer);
    // An address shown in place of the account's profile link (empty: the profile link).
    void SetOverrideLink(const QString& link);
    // For an account that signs in by itself when it is first used: the strip offers no sign-in
    // and shows only while the account is signed in, to sign it out.
    void SetSignOutOnly(bool signOutOnly);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
