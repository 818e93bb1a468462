// The YouTube account's login logic against a scripted protocol object: the order of its
// signals, the restricted account, sign-in and sign-out, and answers that outlive the logic.

#include <Korvel/Rv/Sharing/YouTube/YouTubeAuthLogic.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeSharingErrorHandler.h>
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <QLabel>
#include <QPushButton>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Korvel::Rv::Service::Sharing;
using Korvel::Rv::Service::Sharing::YouTube::YouTubeAuthLogic;
using Korvel::Rv::Service::Sharing::YouTube::UI::YouTubeSharingErrorHandler;
using SharingTesting::AuthSignalLog;
using SharingTesting::ScriptedSocialProtocol;
using Result = Korvel::Social::RequestResult;

// The three calls a refresh makes, in the order it makes them. Tests compare the whole list with
// what is waiting, so a refresh that asks in another order fails them.
const QStringList USER_REQUESTS = {"RequestUserProfile", "RequestUserPicture", "RequestUserName"};

class YouTubeLoginLogic : public testing::Test
{
protected:
    // The fixture holds its own share of the protocol, so it outlives a logic built inside a test
    // body. That lets a test deliver answers once the logic is destroyed.
    std::shared_ptr<ScriptedSocialProtocol> protocol = std::make_shared<ScriptedSocialProtocol>();
    YouTubeSharingErrorHandler errors;
};

TEST_F(YouTubeLoginLogic, SignInAndSignOutAnnounceStateAndUserValuesInOrder)
{
    YouTubeAuthLogic logic(protocol, errors);
    // The log connects after the constructor has run, so it hears nothing that construction
    // announces. What the first refresh did is read from the protocol's calls and the error
    // handler instead.
    AuthSignalLog heard(logic);
    // Built signed out: the first refresh asks nothing and tells the error handler.
    EXPECT_TRUE(protocol->calls.isEmpty());
    EXPECT_TRUE(errors.IsUserNotLoggedInAndNoError());
    EXPECT_EQ(logic.GetUserState(), AbstractAuthLogic::LoggedOut);

    logic.LogIn();
    EXPECT_EQ(protocol->calls, QStringList{"SignIn"});
    EXPECT_EQ(protocol->signInParameters.at(0).size(), 0);
    // One delivery answers what was waiting when it began: here the sign-in alone. The three
    // requests which that answer triggers stay queued for the next delivery, so the test can look
    // between the two rounds.
    protocol->Deliver();
    // The refresh after the sign-in asks profile, picture and name, in this order.
    EXPECT_EQ(protocol->Waiting(), USER_REQUESTS);
    EXPECT_TRUE(heard.lines.isEmpty());
    protocol->Deliver();
    // The state is announced with the profile answer, straight after the profile and before
    // picture and name. The numbers are the UserState values: 0 is LoggedIn, 1 InvalidProfile and
    // 2 LoggedOut.
    EXPECT_EQ(heard.Take(), (QStringList{"profile https://www.youtube.com/channel/UCann", "state 0", "picture 4x3",
                                           "name Ann Example"}));
    EXPECT_EQ(logic.GetUserName(), "Ann Example");
    EXPECT_EQ(logic.GetUserProfile(), protocol->profile);
    EXPECT_EQ(logic.GetUserPicture().size(), QSize(4, 3));
    EXPECT_FALSE(errors.IsUserNotLoggedInAndNoError());
    EXPECT_FALSE(errors.IsProfileInvalid());

    // Signed in: LogIn does nothing at all.
    protocol->calls.clear();
    logic.LogIn();
    EXPECT_TRUE(protocol->calls.isEmpty());

    logic.LogOut();
    EXPECT_EQ(protocol->calls, QStringList{"SignOut"});
    // Signing out announces without any delivery: the state comes first, then the emptied name,
    // profile and picture. A listener that reacts to the state therefore runs before the empty
    // values are announced.
    EXPECT_EQ(heard.Take(), (QStringList{"state 2", "name ", "profile ", "picture null"}));
    EXPECT_TRUE(logic.GetUserName().isEmpty());
    EXPECT_TRUE(logic.GetUserPicture().isNull());
    EXPECT_TRUE(errors.IsUserNotLoggedInAndNoError());

    // Signed out: LogOut does nothing at all.
    protocol->calls.clear();
    logic.LogOut();
    EXPECT_TRUE(protocol->calls.isEmpty());
    EXPECT_TRUE(heard.lines.isEmpty());
}

// The lines of sign-in and sign-out name the login logic's own operation, never the helper behind it.
TEST_F(YouTubeLoginLogic, SignInAndSignOutLinesNameTheLogicsOperation)
{
    YouTubeAuthLogic logic(protocol, errors);
    Korvel::Testing::LogCapture log;
    // The sequence passes through four branches once each: LogOut while signed out, LogIn while
    // signed out, then, after one delivery for the sign-in and one for the refresh, LogIn and
    // LogOut while signed in. Hence each line is expected exactly once.
    logic.LogOut();
    logic.LogIn();
    protocol->Deliver();
    protocol->Deliver();
    logic.LogIn();
    logic.LogOut();
    for (const char* line : {"AuthLogic::LogOut(): User is not logged in, no action",
                             "AuthLogic::LogIn(): User is not logged in, try to log in",
                             "AuthLogic::LogIn(): User is already logged in, no action",
                             "AuthLogic::LogOut(): User is logged in, try to log out"})
        EXPECT_EQ(log.Count(line), 1) << line;
    EXPECT_EQ(log.Count("AccountAuthCore"), 0);
}

TEST_F(YouTubeLoginLogic, TheProfileAnswerDecidesWhetherTheAccountIsUsable)
{
    // The failed and cancelled rows carry a usable link on purpose, which shows that the result is
    // weighed before the link. With Error the announced profile is empty despite the link, and the
    // state becomes InvalidProfile, just as for Done with an empty link.
    const struct
    {
        const char* name;
        Result result;
        QUrl link;
        QStringList heard;
        AbstractAuthLogic::UserState state;
        bool restricted;
    } cases[] = {
        {"channel", Result::Done, QUrl("https://www.youtube.com/channel/UCx"),
         {"profile https://www.youtube.com/channel/UCx", "state 0"}, AbstractAuthLogic::LoggedIn, false},
        {"no channel", Result::Done, QUrl(), {"profile ", "state 1"}, AbstractAuthLogic::InvalidProfile, true},
        {"failed", Result::Error, QUrl("https://www.youtube.com/channel/UCx"), {"profile ", "state 1"},
         AbstractAuthLogic::InvalidProfile, true},
        // A cancelled answer changes nothing: the account counts as usable until a profile comes.
        {"cancelled", Result::Cancelled, QUrl("https://www.youtube.com/channel/UCx"), {},
         AbstractAuthLogic::LoggedIn, false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        auto signedIn = std::make_shared<ScriptedSocialProtocol>();
        // Set before the logic is built, because the constructor's refresh sends its requests only
        // for an authenticated protocol. Each row has its own protocol and handler, so no state
        // carries over from the row before.
        signedIn->authenticated = true;
        signedIn->profileResult = row.result;
        signedIn->profile = row.link;
        YouTubeSharingErrorHandler handler;
        YouTubeAuthLogic logic(signedIn, handler);
        AuthSignalLog heard(logic);
        // Only the profile request is answered. Picture and name stay waiting, which keeps their
        // signals out of the expected lists.
        EXPECT_TRUE(signedIn->DeliverOne("RequestUserProfile"));
        EXPECT_EQ(heard.lines, row.heard);
        EXPECT_EQ(logic.GetUserState(), row.state);
        EXPECT_EQ(handler.IsProfileInvalid(), row.restricted);
        EXPECT_FALSE(handler.IsUserNotLoggedInAndNoError());
    }
}

TEST_F(YouTubeLoginLogic, SignOutDuringARefreshCancelsItsRequestsFirst)
{
    protocol->authenticated = true;
    YouTubeAuthLogic logic(protocol, errors);
    AuthSignalLog heard(logic);
    ASSERT_EQ(protocol->Waiting(), USER_REQUESTS);

    logic.LogOut();
    // The first three calls are the refresh asserted above, so mid(3) starts at what LogOut added:
    // one cancel for each waiting request, and the sign-out only after them.
    EXPECT_EQ(protocol->calls.mid(3),
              (QStringList{"CancelRequest", "CancelRequest", "CancelRequest", "SignOut"}));
    // The state did not change (it was LoggedOut before anything was announced).
    EXPECT_EQ(heard.Take(), (QStringList{"name ", "profile ", "picture null"}));
    protocol->Deliver();
    EXPECT_TRUE(heard.lines.isEmpty()) << heard.lines.join(", ").toStdString();
    EXPECT_EQ(logic.GetUserState(), AbstractAuthLogic::LoggedOut);
}

TEST_F(YouTubeLoginLogic, AFailedSignInRefreshesAndStaysSignedOut)
{
    protocol->signInResult = Result::Error;
    YouTubeAuthLogic logic(protocol, errors);
    AuthSignalLog heard(logic);
    logic.LogIn();
    protocol->Deliver();
    // The refresh after a failed sign-in finds the protocol unauthenticated and sends no requests.
    // It announces the empty values at once, and no state line, since the state was LoggedOut all
    // along.
    EXPECT_TRUE(protocol->Waiting().isEmpty());
    EXPECT_EQ(heard.Take(), (QStringList{"name ", "profile ", "picture null"}));
    EXPECT_EQ(logic.GetUserState(), AbstractAuthLogic::LoggedOut);
}

// The answers of requests cancelled by the destructor arrive after the logic is gone.
TEST_F(YouTubeLoginLogic, AnswersArrivingAfterTheLogicIsGoneTouchNothing)
{
    // FLAGS_v is glog's process-wide verbosity, so the old value is kept to be put back after the
    // delivery. At 30, VLOG lines up to that level reach the capture, and the check for an absent
    // line covers them too.
    const int verbosity = FLAGS_v;
    FLAGS_v = 30;
    Korvel::Testing::LogCapture log;
    {
        YouTubeAuthLogic logic(protocol, errors);
        logic.LogIn();
        // The sign-in is still unanswered, so the protocol is marked authenticated by hand to make
        // UpdateUserInfo send its requests. Four are then waiting, one sign-in and three user
        // requests, and that is the number of cancels expected from the destructor.
        protocol->authenticated = true;
        logic.UpdateUserInfo();
        ASSERT_EQ(protocol->Waiting(), QStringList{"SignIn"} + USER_REQUESTS);
    }
    EXPECT_EQ(protocol->calls.count("CancelRequest"), 4);
    protocol->Deliver();
    FLAGS_v = verbosity;
    EXPECT_EQ(log.Count("FinishCallBack"), 0);
}

// A slot may destroy the logic while it announces a value; the rest of that answer is dropped.
TEST_F(YouTubeLoginLogic, ALogicDestroyedByASlotStopsAnnouncing)
{
    protocol->authenticated = true;
    // An empty profile gives the answer two things to announce, the profile and then the changed
    // state. Destroying the logic in the first slot therefore leaves a second signal that must not
    // come.
    protocol->profile = QUrl();
    auto logic = std::make_unique<YouTubeAuthLogic>(protocol, errors);
    QStringList heard;
    QObject::connect(logic.get(), &AbstractAuthLogic::UserProfileUpdated, [&] {
        heard << "profile";
        logic.reset();
    });
    QObject::connect(logic.get(), &AbstractAuthLogic::UserStateUpdated, [&] { heard << "state"; });
    protocol->Deliver();
    EXPECT_EQ(heard, QStringList{"profile"});
    EXPECT_FALSE(logic);
    // The handler outlives the logic and would show the account as restricted had the rest of the
    // answer still been processed.
    EXPECT_FALSE(errors.IsProfileInvalid());
}

TEST_F(YouTubeLoginLogic, AServiceWithoutClientCannotBuildALogic)
{
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle settings(stores);
    // A plain try block instead of EXPECT_THROW, because the message is compared too. FAIL returns
    // from the test without throwing, so the catch below never takes it for the expected error.
    try
    {
        YouTubeAuthLogic logic(settings.social, errors);
        FAIL() << "built without a client";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
    EXPECT_THROW(YouTubeAuthLogic(std::shared_ptr<Korvel::Social::Ability::Auth>(), errors), std::logic_error);
}

TEST(YouTubeSharingErrorHandler, EnablesStartStylesTheAccountAndShowsTheErrorThatMatters)
{
    using Handler = YouTubeSharingErrorHandler;
    // Start is disabled by a title or preset error, never by an account error alone. For the text,
    // a title error outranks ProfileInvalid, while UserNotLoggedIn and PresetNotChosen have none.
    // SubStyle is "LoggedIn" in exactly the rows that hold UserNotLoggedIn.
    const struct
    {
        std::vector<Handler::ErrorType> errors;
        bool startEnabled;
        const char* userStyle;
        const char* text;
    } cases[] = {
        {{}, true, "LoggedOut", ""},
        {{Handler::UserNotLoggedIn}, true, "LoggedIn", ""},
        {{Handler::UserNotLoggedIn, Handler::TitleTooShort}, false, "LoggedIn", "Too short title name."},
        {{Handler::ProfileInvalid}, true, "LoggedOut",
         "Access to this YouTube account is restricted. Please, choose another account."},
        // A restricted account never makes a bad title or a missing preset usable: "Save file
        // to hard drive" would write a file without a name.
        {{Handler::ProfileInvalid, Handler::TitleTooShort}, false, "LoggedOut", "Too short title name."},
        {{Handler::ProfileInvalid, Handler::IncorrectFileNameSymbols}, false, "LoggedOut",
         "Incorrect symbols in filename"},
        {{Handler::IncorrectFileNameSymbols}, false, "LoggedOut", "Incorrect symbols in filename"},
        {{Handler::UserNotLoggedIn, Handler::PresetNotChosen}, false, "LoggedIn", ""},
        {{Handler::ProfileInvalid, Handler::PresetNotChosen}, false, "LoggedOut",
         "Access to this YouTube account is restricted. Please, choose another account."},
    };
    for (const auto& row : cases)
    {
        QPushButton start;
        QLabel error;
        QLabel user;
        // Declared after the widgets it is given by pointer, so it is destroyed before them. A new
        // one for each row starts without errors, since the loop below only sets them and clears
        // none.
        Handler handler;
        handler.SetStartButton(&start);
        handler.SetErrorLabel(&error);
        handler.SetUserLabel(&user);
        for (const Handler::ErrorType type : row.errors)
            handler.SetError(type, true);
        handler.Retranslate();
        EXPECT_EQ(start.isEnabled(), row.startEnabled);
        EXPECT_EQ(user.property("SubStyle").toString(), row.userStyle);
        EXPECT_EQ(error.text(), row.text);
    }
}
}
