// The Google Drive account's login logic against a scripted protocol object: the state comes
// first, the account is never restricted, and answers that outlive the logic do nothing.

#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveAuthLogic.h>
#include <Korvel/Testing/LogCapture.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Korvel::Rv::Service::Sharing;
using Korvel::Rv::Service::Sharing::GoogleDrive::GoogleDriveAuthLogic;
using SharingTesting::AuthSignalLog;
using SharingTesting::ScriptedSocialProtocol;
using Result = Korvel::Social::RequestResult;

// The scripted protocol holds its answers back until Deliver, which lets the test see what is
// announced before the user values are known.
TEST(GoogleDriveLoginLogic, TheStateIsAnnouncedBeforeTheUserValuesOnSignInAndSignOut)
{
    auto protocol = std::make_shared<ScriptedSocialProtocol>();
    protocol->profile = QUrl("https://drive.google.com/ann");
    GoogleDriveAuthLogic logic(protocol);
    AuthSignalLog heard(logic);

    logic.LogIn();
    protocol->Deliver();
    // The refresh after the sign-in announces LoggedIn at once, then asks for the values.
    EXPECT_EQ(heard.Take(), QStringList{"state 0"});
    // All three requests still wait while "state 0" has already been heard, so the state does not
    // depend on any of their answers.
    EXPECT_EQ(protocol->Waiting(), (QStringList{"RequestUserProfile", "RequestUserPicture", "RequestUserName"}));
    protocol->Deliver();
    EXPECT_EQ(heard.Take(), (QStringList{"profile https://drive.google.com/ann", "picture 4x3", "name Ann Example"}));

    logic.LogOut();
    // No Deliver is needed here: signing out announces the state and then empties the name,
    // profile and picture by itself.
    EXPECT_EQ(heard.Take(), (QStringList{"state 2", "name ", "profile ", "picture null"}));
    EXPECT_EQ(logic.GetUserState(), AbstractAuthLogic::LoggedOut);
}

TEST(GoogleDriveLoginLogic, AnEmptyOrFailedProfileStillCountsAsSignedIn)
{
    for (const Result result : {Result::Done, Result::Error})
    {
        auto protocol = std::make_shared<ScriptedSocialProtocol>();
        // Set before the logic is built, which then asks for the user values without a call to
        // LogIn.
        protocol->authenticated = true;
        protocol->profile = QUrl();
        protocol->profileResult = result;
        GoogleDriveAuthLogic logic(protocol);
        AuthSignalLog heard(logic);
        protocol->Deliver();
        EXPECT_EQ(heard.lines.first(), "profile ");
        // State 1 is neither of the two seen in the test above, 0 for LoggedIn and 2 for
        // LoggedOut.
        EXPECT_FALSE(heard.lines.contains("state 1"));
        EXPECT_EQ(logic.GetUserState(), AbstractAuthLogic::LoggedIn);
    }
}

TEST(GoogleDriveLoginLogic, AnswersArrivingAfterTheLogicIsGoneTouchNothing)
{
    auto protocol = std::make_shared<ScriptedSocialProtocol>();
    const int verbosity = FLAGS_v;
    // Raised so that verbose log lines are written at all; without it the zero count at the end
    // would prove nothing.
    FLAGS_v = 30;
    Korvel::Testing::LogCapture log;
    {
        GoogleDriveAuthLogic logic(protocol);
        logic.LogIn();
        // Lets UpdateUserInfo ask for the user values although the sign-in is unanswered. One
        // sign-in and three values make the four waiting requests.
        protocol->authenticated = true;
        logic.UpdateUserInfo();
        ASSERT_EQ(protocol->Waiting().size(), 4);
    }
    // Leaving the block destroys the logic, which must cancel each of its four requests.
    EXPECT_EQ(protocol->calls.count("CancelRequest"), 4);
    // The answers are delivered even so, to run the callbacks that have outlived the logic.
    protocol->Deliver();
    FLAGS_v = verbosity;
    EXPECT_EQ(log.Count("FinishCallBack"), 0);
}

TEST(GoogleDriveLoginLogic, ANullProtocolObjectCannotBuildALogic)
{
    // The null is refused in the constructor, so no logic without a protocol ever exists.
    EXPECT_THROW(GoogleDriveAuthLogic(std::shared_ptr<Korvel::Social::Ability::Auth>()), std::logic_error);
}
}
