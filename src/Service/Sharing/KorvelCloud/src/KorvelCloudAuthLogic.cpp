/*
 * Signs the machine in and out through an asynchronous protocol object and reports the answers as
 * Qt signals. A sign-in leaves a request id in a set, and its answer takes the id out, compares
 * the session state with the last one announced and emits the signals. Whether the user is signed
 * in is read from the protocol object on each question, so it can change between two signals.
 * Callbacks carry a lifetime token, because an answer may arrive when the logic no longer exists.
 */
#include "Korvel/Rv/Sharing/KorvelCloud/KorvelCloudAuthLogic.h"

#include <Korvel/App/IHardwareIdSource.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/LifetimeGuard.h>
#include <Korvel/Rv/Sharing/ServiceProtocol.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Social/Ability/Auth.h>

#include <QSet>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
using Social::RequestResult;
using RequestId = Social::Ability::Auth::RequestId;

namespace
{
const char* const ANSWER_PREFIX = "KorvelCloudSharingLogic::LogIn/FinishCallBack: ";
}

class KorvelCloudAuthLogic::Impl
{
public:
    Impl(KorvelCloudAuthLogic& owner, const std::shared_ptr<Social::Ability::Auth>& protocol,
         const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource)
        : owner(owner), protocol(protocol), hardwareIdSource(hardwareIdSource)
    {
    }

    // The identifier is a credential of the machine: it goes to the protocol object only and is
    // never written to the log.
    void LogIn()
    {
        // No request is made here and SignInAnswered does not follow, so a caller that waits for
        // the signal has to ask IsLoggedIn first, as the sharing manager does.
        if (protocol->IsAuthenticated())
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": User is already logged in, no action";
            return;
        }
        LOG(INFO) << __PRETTY_FUNCTION__ << ": User is not logged in, try to log in";
        QMap<QString, QString> parameters;
        parameters.insert(QStringLiteral("HUID"), QString::fromStdString(hardwareIdSource->GetHardwareID()));
        const LifetimeGuard::Token alive = guard.Watch();
        // The token is tested before this is used; an answer that comes after destruction ends in
        // the lambda.
        const RequestId id = protocol->SignIn(parameters, [this, alive](RequestId answered, RequestResult result) {
            if (!alive.expired())
                OnLogIn(answered, result);
        });
        pendingRequests.insert(id);
    }

    void OnLogIn(RequestId id, RequestResult result)
    {
        pendingRequests.remove(id);
        // A cancelled sign-in skips the state comparison, so it emits SignInAnswered without
        // UserStateUpdated.
        if (result == RequestResult::Cancelled)
        {
            LOG(INFO) << ANSWER_PREFIX << "auth canceled";
            emit owner.SignInAnswered(result);
            return;
        }
        if (result == RequestResult::Done)
            LOG(INFO) << ANSWER_PREFIX << "auth completed";
        else
            LOG(ERROR) << ANSWER_PREFIX << "auth failed with result=" << RequestResultToString(result);
        // The state comes from the protocol object, not from the result: a failed answer while the
        // state is still LoggedOut changes nothing and emits just SignInAnswered.
        const UserState state = owner.GetUserState();
        if (state != userState)
        {
            userState = state;
            // A listener may let this logic go.
            const LifetimeGuard::Token alive = guard.Watch();
            emit owner.UserStateUpdated(state);
            if (alive.expired())
                return;
        }
        emit owner.SignInAnswered(result);
    }

    void Cancel()
    {
        // Walks a copy, so that an answer delivered from within CancelRequest can remove its id
        // from pendingRequests without upsetting the loop.
        const QSet<RequestId> pending = pendingRequests;
        for (const RequestId id : pending)
            protocol->CancelRequest(id);
        pendingRequests.clear();
    }

    KorvelCloudAuthLogic& owner;
    QSet<RequestId> pendingRequests;
    // The state last compared with an answer, not the live one; GetUserState asks the protocol
    // object.
    UserState userState = LoggedOut;
    Korvel::NotNull<std::shared_ptr<Social::Ability::Auth>> protocol;
    Korvel::NotNull<std::shared_ptr<App::IHardwareIdSource>> hardwareIdSource;
    LifetimeGuard guard;
};

// A null settings pointer throws in NotNull before it is dereferenced, and so before the other
// constructor runs.
KorvelCloudAuthLogic::KorvelCloudAuthLogic(const std::shared_ptr<SocialSettings>& socialSettings,
                                           const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource)
    : KorvelCloudAuthLogic(KorvelCloudProtocolOf(*Korvel::NotNull<std::shared_ptr<SocialSettings>>(socialSettings)).auth,
                           hardwareIdSource)
{
}

KorvelCloudAuthLogic::KorvelCloudAuthLogic(const std::shared_ptr<Social::Ability::Auth>& protocol,
                                           const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource)
    : m_impl(new Impl(*this, protocol, hardwareIdSource))
{
    UpdateUserInfo();
}

KorvelCloudAuthLogic::~KorvelCloudAuthLogic()
{
    // Runs while the Impl and its guard still exist; answers that come after them find an expired
    // token.
    m_impl->Cancel();
}

void KorvelCloudAuthLogic::UpdateUserInfo()
{
}

QString KorvelCloudAuthLogic::GetUserName() const
{
    return QString();
}

QUrl KorvelCloudAuthLogic::GetUserProfile() const
{
    return QUrl();
}

QPixmap KorvelCloudAuthLogic::GetUserPicture() const
{
    return QPixmap();
}

void KorvelCloudAuthLogic::LogIn()
{
    m_impl->LogIn();
}

void KorvelCloudAuthLogic::LogOut()
{
    if (!m_impl->protocol->IsAuthenticated())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": User is not logged in, no action";
        return;
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": User is logged in, try to log out";
    // Sign-ins still waiting are withdrawn before the session ends.
    m_impl->Cancel();
    m_impl->protocol->SignOut();
}

bool KorvelCloudAuthLogic::IsLoggedIn() const
{
    return m_impl->protocol->IsAuthenticated();
}

bool KorvelCloudAuthLogic::IsSignInConfigured() const
{
    return m_impl->protocol->IsSignInConfigured();
}

AbstractAuthLogic::UserState KorvelCloudAuthLogic::GetUserState() const
{
    return IsLoggedIn() ? LoggedIn : LoggedOut;
}

void KorvelCloudAuthLogic::Cancel()
{
    m_impl->Cancel();
}
}
