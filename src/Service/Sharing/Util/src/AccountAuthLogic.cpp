/*
 * Forwards every public call to a core object, which holds the sign-in state and does the work, so
 * the methods here add no logic. UpdateUserInfo, LogIn and LogOut also hand over the name of the
 * calling function.
 */
#include "Korvel/Rv/Sharing/AccountAuthLogic.h"

namespace Korvel::Rv::Service::Sharing
{
// The core gets a reference to this object while it is still being constructed: the base part is
// ready by then, the rest is not.
AccountAuthLogic::AccountAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol,
                                   AccountAuthCore::Options options)
    : m_impl(new AccountAuthCore(*this, protocol, std::move(options)))
{
}

// The core cancels the pending requests as it goes.
AccountAuthLogic::~AccountAuthLogic() = default;

void AccountAuthLogic::UpdateUserInfo()
{
    m_impl->UpdateUserInfo(__PRETTY_FUNCTION__);
}

QString AccountAuthLogic::GetUserName() const
{
    return m_impl->GetUserName();
}

QUrl AccountAuthLogic::GetUserProfile() const
{
    return m_impl->GetUserProfile();
}

QPixmap AccountAuthLogic::GetUserPicture() const
{
    return m_impl->GetUserPicture();
}

void AccountAuthLogic::LogIn()
{
    m_impl->LogIn(__PRETTY_FUNCTION__);
}

void AccountAuthLogic::LogOut()
{
    m_impl->LogOut(__PRETTY_FUNCTION__);
}

bool AccountAuthLogic::IsLoggedIn() const
{
    return m_impl->IsLoggedIn();
}

bool AccountAuthLogic::IsSignInConfigured() const
{
    return m_impl->IsSignInConfigured();
}

AbstractAuthLogic::UserState AccountAuthLogic::GetUserState() const
{
    return m_impl->GetUserState();
}

void AccountAuthLogic::Cancel()
{
    m_impl->Cancel();
}
}
