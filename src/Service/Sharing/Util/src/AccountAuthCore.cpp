/*
 * Asks the protocol object for an account's profile link, picture and name, stores each answer and
 * passes it on through the owner's signals. UpdateUserInfo is the centre: signed in, it sends the
 * three requests; signed out, it clears the values. A finished sign-in and a sign-out both lead
 * back to it through the owner. Open requests are kept by id so that Cancel can reach them, and
 * callbacks check a lifetime token before they touch the core. A state signal goes out only when
 * the state differs from the last one announced.
 */
#include "Korvel/Rv/Sharing/AccountAuthCore.h"

#include "Korvel/Rv/Sharing/SharingUtil.h"

#include <glog/logging.h>

namespace Korvel::Rv::Service::Sharing
{
using Social::RequestResult;

AccountAuthCore::AccountAuthCore(AbstractAuthLogic& owner, const std::shared_ptr<Social::Ability::Auth>& protocol,
                                 Options options)
    : m_owner(owner), m_options(std::move(options)), m_protocol(protocol)
{
}

AccountAuthCore::~AccountAuthCore()
{
    // The members, the guard among them, still live while this runs, so an answer given during the
    // cancelling is handled normally and only removes its id. Later answers find the token
    // expired.
    Cancel();
}

// For example, logName "YouTubeSharingLogic" and operation "LogIn" give
// "YouTubeSharingLogic::LogIn/FinishCallBack: ".
std::string AccountAuthCore::AnswerPrefix(const char* operation) const
{
    return m_options.logName + "::" + operation + "/FinishCallBack: ";
}

bool AccountAuthCore::ReportState(bool report)
{
    const LifetimeGuard::Token alive = m_guard.Watch();
    const UserState state = GetUserState();
    if (report && m_options.stateReport)
        m_options.stateReport(state);
    if (state == m_userState)
        return true;
    // Stored before the signal, so a slot that triggers another refresh compares with the new
    // state and does not announce it twice.
    m_userState = state;
    emit m_owner.UserStateUpdated(state);
    // Reads only the local token, as the core may be gone after the signal.
    return !alive.expired();
}

void AccountAuthCore::UpdateUserInfo(const char* caller)
{
    const LifetimeGuard::Token alive = m_guard.Watch();
    // Until the new profile answer arrives, a signed-in account counts as LoggedIn, even where an
    // empty link would make it InvalidProfile.
    m_profileFetched = false;
    if (m_options.announceStateFirst && !ReportState(false))
        return;
    if (m_protocol->IsAuthenticated())
    {
        VLOG(30) << caller << ": User is logged in";
        const RequestId profile = m_protocol->RequestUserProfile(
            [this, alive](RequestId id, RequestResult result, const QUrl& link) {
                if (!alive.expired())
                    OnProfile(id, result, link);
            });
        m_pendingRequests.insert(profile);
        const RequestId picture = m_protocol->RequestUserPicture(
            [this, alive](RequestId id, RequestResult result, const QPixmap& pixmap) {
                if (!alive.expired())
                    OnPicture(id, result, pixmap);
            });
        m_pendingRequests.insert(picture);
        const RequestId name =
            m_protocol->RequestUserName([this, alive](RequestId id, RequestResult result, const QString& text) {
                if (!alive.expired())
                    OnName(id, result, text);
            });
        m_pendingRequests.insert(name);
        return;
    }
    // Skipped when the state was already announced at the start of the refresh.
    if (!m_options.announceStateFirst && !ReportState(true))
        return;
    VLOG(30) << caller << ": User is not logged in";
    // The values are cleared and announced even if they were empty before. Each signal may destroy
    // the owner and this core with it, hence the check before the next member is touched; the last
    // signal needs none.
    m_userName.clear();
    emit m_owner.UserNameUpdated(m_userName);
    if (alive.expired())
        return;
    m_profile.clear();
    emit m_owner.UserProfileUpdated(m_profile);
    if (alive.expired())
        return;
    m_picture = QPixmap();
    emit m_owner.UserPictureUpdated(m_picture);
}

void AccountAuthCore::OnProfile(RequestId id, RequestResult result, const QUrl& profile)
{
    m_pendingRequests.remove(id);
    const std::string prefix = AnswerPrefix("UpdateUserInfo");
    // A cancelled request says nothing about the account, so the stored link stays and no signal
    // is sent.
    if (result == RequestResult::Cancelled)
    {
        VLOG(30) << prefix << "userProfile cancelled";
        return;
    }
    if (result == RequestResult::Done)
    {
        VLOG(30) << prefix << "userProfile completed with profile=" << profile.toString().toStdString();
        m_profile = profile;
    }
    else
    {
        LOG(ERROR) << prefix << "userProfile failed with result=" << RequestResultToString(result);
        m_profile.clear();
    }
    // Set after a failure too. With profileDecidesState, a failed request leaves an empty link and
    // the fetched flag, so the state reported below becomes InvalidProfile.
    m_profileFetched = true;
    const LifetimeGuard::Token alive = m_guard.Watch();
    emit m_owner.UserProfileUpdated(m_profile);
    if (!alive.expired())
        ReportState(true);
}

// Works as OnProfile does, but a failure only leaves a null picture; the sign-in state does not
// depend on it.
void AccountAuthCore::OnPicture(RequestId id, RequestResult result, const QPixmap& picture)
{
    m_pendingRequests.remove(id);
    const std::string prefix = AnswerPrefix("UpdateUserInfo");
    if (result == RequestResult::Cancelled)
    {
        VLOG(30) << prefix << "userPic cancelled";
        return;
    }
    if (result == RequestResult::Done)
    {
        VLOG(30) << prefix << "userPic completed with size=" << picture.width() << "x" << picture.height();
        m_picture = picture;
    }
    else
    {
        LOG(ERROR) << prefix << "userPic failed with result=" << RequestResultToString(result);
        m_picture = QPixmap();
    }
    emit m_owner.UserPictureUpdated(m_picture);
}

// A failure empties the name and still announces it, so the owner's listeners do not go on showing
// the old one.
void AccountAuthCore::OnName(RequestId id, RequestResult result, const QString& name)
{
    m_pendingRequests.remove(id);
    const std::string prefix = AnswerPrefix("UpdateUserInfo");
    if (result == RequestResult::Cancelled)
    {
        VLOG(30) << prefix << "userName cancelled";
        return;
    }
    if (result == RequestResult::Done)
    {
        VLOG(30) << prefix << "userName completed with name=" << name.toStdString();
        m_userName = name;
    }
    else
    {
        LOG(ERROR) << prefix << "userName failed with result=" << RequestResultToString(result);
        m_userName.clear();
    }
    emit m_owner.UserNameUpdated(m_userName);
}

// Changes no user value itself; the outcome arrives later in OnLogIn.
void AccountAuthCore::LogIn(const char* caller)
{
    if (m_protocol->IsAuthenticated())
    {
        LOG(INFO) << caller << ": User is already logged in, no action";
        return;
    }
    LOG(INFO) << caller << ": User is not logged in, try to log in";
    const LifetimeGuard::Token alive = m_guard.Watch();
    const RequestId id = m_protocol->SignIn({}, [this, alive](RequestId answered, RequestResult result) {
        if (!alive.expired())
            OnLogIn(answered, result);
    });
    m_pendingRequests.insert(id);
}

void AccountAuthCore::OnLogIn(RequestId id, RequestResult result)
{
    m_pendingRequests.remove(id);
    const std::string prefix = AnswerPrefix("LogIn");
    if (result == RequestResult::Cancelled)
    {
        LOG(INFO) << prefix << "auth cancelled";
        return;
    }
    if (result == RequestResult::Done)
        LOG(INFO) << prefix << "auth completed";
    else
        LOG(ERROR) << prefix << "auth failed with result=" << RequestResultToString(result);
    // Runs after a failure as well, so the state shown comes from the protocol and not from the
    // result. The call goes through the owner's virtual method, and nothing here may touch the
    // core after it, as its signals may destroy it.
    m_owner.UpdateUserInfo();
}

void AccountAuthCore::LogOut(const char* caller)
{
    if (!m_protocol->IsAuthenticated())
    {
        LOG(INFO) << caller << ": User is not logged in, no action";
        return;
    }
    LOG(INFO) << caller << ": User is logged in, try to log out";
    // Open requests belong to the account being left. Without this, a late answer could put its
    // name or link back after the refresh has cleared them.
    Cancel();
    m_protocol->SignOut();
    m_owner.UpdateUserInfo();
}

bool AccountAuthCore::IsLoggedIn() const
{
    return m_protocol->IsAuthenticated();
}

bool AccountAuthCore::IsSignInConfigured() const
{
    return m_protocol->IsSignInConfigured();
}

// Computed afresh from the protocol at each call; m_userState is only the last state announced.
// Signed out wins over everything else.
AccountAuthCore::UserState AccountAuthCore::GetUserState() const
{
    if (!IsLoggedIn())
        return AbstractAuthLogic::LoggedOut;
    // All three must hold: with profileDecidesState and an empty link, the state is LoggedIn
    // before the profile answer and InvalidProfile after it.
    if (m_options.profileDecidesState && m_profileFetched && m_profile.isEmpty())
        return AbstractAuthLogic::InvalidProfile;
    return AbstractAuthLogic::LoggedIn;
}

// The set is not emptied here: each cancelled request's answer removes its own id. The loop runs
// over a copy, as an answer may arrive while it runs.
void AccountAuthCore::Cancel()
{
    const QSet<RequestId> pending = m_pendingRequests;
    for (const RequestId id : pending)
        m_protocol->CancelRequest(id);
}
}
