// The Korvel Cloud account's login logic against a scripted protocol object: the machine's
// identifier as the only sign-in parameter, never in the log, and the state told only by the
// sign-in's answer.

#include <Korvel/App/IHardwareIdSource.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudAuthLogic.h>
#include <Korvel/Testing/LogCapture.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Korvel::Rv::Service::Sharing;
using Korvel::Rv::Service::Sharing::KorvelCloud::KorvelCloudAuthLogic;
using SharingTesting::AuthSignalLog;
using SharingTesting::ScriptedSocialProtocol;
using Result = Korvel::Social::RequestResult;

// Distinctive enough that a search of the captured log finds it only if the identifier itself was
// written there.
const std::string MACHINE_ID = "3f1c9a77e0b24d6c8a5e";

class FixedHardwareId : public Korvel::App::IHardwareIdSource
{
public:
    std::string GetHardwareID() const override { return MACHINE_ID; }
};

class KorvelCloudLoginLogic : public testing::Test
{
protected:
    // Answers are held back until Deliver is called, so a test decides when a sign-in completes
    // and can act while it is still pending.
    std::shared_ptr<ScriptedSocialProtocol> protocol = std::make_shared<ScriptedSocialProtocol>();
    std::shared_ptr<FixedHardwareId> hardwareId = std::make_shared<FixedHardwareId>();
};

TEST_F(KorvelCloudLoginLogic, SignsInWithTheMachineIdOnlyAndAnnouncesOnlyAChange)
{
    const int verbosity = FLAGS_v;
    // Raised so that detailed messages are written too; the check that the identifier is absent
    // then covers them as well as the ordinary log.
    FLAGS_v = 30;
    Korvel::Testing::LogCapture log;
    KorvelCloudAuthLogic logic(protocol, hardwareId);
    AuthSignalLog heard(logic);

    // A failed sign-in while signed out announces nothing.
    protocol->signInResult = Result::Error;
    logic.LogIn();
    protocol->Deliver();
    EXPECT_TRUE(heard.lines.isEmpty());

    protocol->signInResult = Result::Done;
    logic.LogIn();
    protocol->Deliver();
    // Take also empties the list, so the later check for silence sees only what came after this
    // point. The single entry shows that the failed attempt before it added none.
    EXPECT_EQ(heard.Take(), QStringList{"state 0"});
    // One set of parameters for each attempt, the failed one included. Comparing the whole map
    // below makes any additional parameter fail the test, not just a wrong identifier.
    ASSERT_EQ(protocol->signInParameters.size(), 2u);
    const QMap<QString, QString> expected{{"HUID", QString::fromStdString(MACHINE_ID)}};
    EXPECT_EQ(protocol->signInParameters.back(), expected);

    // Signed in: nothing more is asked; signing out announces nothing.
    logic.LogIn();
    // No Deliver follows: the signed-out state has to be readable as soon as LogOut returns.
    logic.LogOut();
    // Three LogIn calls left only two SignIn entries, because the third found the account signed
    // in already.
    EXPECT_EQ(protocol->calls, (QStringList{"SignIn", "SignIn", "SignOut"}));
    EXPECT_TRUE(heard.lines.isEmpty());
    EXPECT_FALSE(logic.IsLoggedIn());
    EXPECT_EQ(logic.GetUserState(), AbstractAuthLogic::LoggedOut);
    EXPECT_TRUE(logic.GetUserName().isEmpty());
    EXPECT_TRUE(logic.GetUserPicture().isNull());

    FLAGS_v = verbosity;
    // Shows that the capture really received the sign-in messages, without which the zero count
    // for the identifier would prove nothing.
    EXPECT_GT(log.Count("KorvelCloudSharingLogic::LogIn/FinishCallBack: auth completed"), 0);
    EXPECT_EQ(log.Count(MACHINE_ID), 0);
}

TEST_F(KorvelCloudLoginLogic, AnswersArrivingAfterTheLogicIsGoneTouchNothing)
{
    Korvel::Testing::LogCapture log;
    {
        // The inner scope destroys the logic while its sign-in is unanswered; the CancelRequest
        // expected afterwards comes from that destruction.
        KorvelCloudAuthLogic logic(protocol, hardwareId);
        logic.LogIn();
    }
    EXPECT_EQ(protocol->calls, (QStringList{"SignIn", "CancelRequest"}));
    // Delivers the answer to a logic that no longer exists. A callback that still used the object
    // would reach freed memory here.
    protocol->Deliver();
    EXPECT_EQ(log.Count("FinishCallBack"), 0);
}

TEST_F(KorvelCloudLoginLogic, NullCollaboratorsCannotBuildALogic)
{
    // Each call leaves out one collaborator and supplies the other, so each check is tested by
    // itself. The throw comes from the constructor, so no half-built logic remains.
    EXPECT_THROW(KorvelCloudAuthLogic(protocol, nullptr), std::logic_error);
    EXPECT_THROW(KorvelCloudAuthLogic(std::shared_ptr<Korvel::Social::Ability::Auth>(), hardwareId), std::logic_error);
}

// Every sign-in answer is told, also one that changes nothing, so that a wait for it can end.
TEST_F(KorvelCloudLoginLogic, EverySignInAnswerIsToldAfterTheStateChange)
{
    KorvelCloudAuthLogic logic(protocol, hardwareId);
    AuthSignalLog heard(logic);
    // Writes into the same list as the state log, so the order of the two signals can be compared
    // and not only their presence.
    QObject::connect(&logic, &KorvelCloudAuthLogic::SignInAnswered,
                     [&](Result result) { heard.lines << QStringLiteral("answered %1").arg(int(result)); });
    protocol->signInResult = Result::Error;
    logic.LogIn();
    protocol->Deliver();
    protocol->signInResult = Result::Done;
    logic.LogIn();
    protocol->Deliver();
    // The error gives only its answer, 1. The success gives the state first and then its answer,
    // 0, so whoever waits for the answer can already read the new state.
    EXPECT_EQ(heard.Take(), (QStringList{"answered 1", "state 0", "answered 0"}));
}
}
