/*
 * Drives the OAuth sign-in of the YouTube and Google Drive protocols against a fake service and
 * checks who gets signed in and who does not. SignIn hands a page address to the recording
 * browser, the fake's Authorize turns that page into a redirect address, and visiting the redirect
 * delivers the answer to the protocol's loopback listener, which leads to the code exchange and
 * the callback. Some tests walk these steps by hand to disturb one of them, others leave them to
 * the rig's SignInThroughBrowser. Waiting runs the event loop, so answers arrive only while a test
 * waits or visits an address.
 */
#include "SocialProtocolRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
using namespace SocialProtocolTesting;
using Lumetra::Testing::Fault;

QString QueryValue(const QUrl& address, const char* name)
{
    // Full decoding matters for redirect_uri, an address inside an address, which the tests parse
    // again as a QUrl. A name that is not in the query gives an empty string.
    return QUrlQuery(address).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

TEST(SocialProtocolSignIn, TheSignInPageCarriesAFreshS256ChallengeAndStateAndTheAnswerComesLater)
{
    SocialProtocolRig rig;
    Social::YoutubeProtocol protocol(rig.Setup("YouTube"));
    AnswerLog<int> log;

    // The id is noted only once SignIn has returned. A callback that ran inside SignIn would not
    // find its id in the log and would clear wellTimed.
    const RequestId id = log.Issued(protocol.SignIn({}, log.Callback<>()));
    ASSERT_EQ(rig.browser->opened.size(), 1);
    const QUrl page = rig.browser->opened.first();
    QString why;
    const QUrl back = rig.fake.Authorize(page, {}, &why);
    ASSERT_TRUE(back.isValid()) << why.toStdString() << " in " << page.toString().toStdString();
    EXPECT_EQ(QueryValue(page, "code_challenge_method"), "S256");
    EXPECT_GE(QueryValue(page, "state").size(), 32);
    EXPECT_TRUE(QueryValue(page, "scope").contains("youtube"));
    EXPECT_TRUE(log.answers.isEmpty()) << "no answer before the browser came back";

    const auto [status, text] = SocialProtocolRig::Visit(back);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(text.contains("</html>"));
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.answers.first().id, id);
    EXPECT_EQ(log.answers.first().result, RequestResult::Done);
    EXPECT_TRUE(log.wellTimed);
    EXPECT_EQ(rig.fake.Exchanges(), 1) << "the fake checked S256(verifier) against the challenge";
    EXPECT_TRUE(protocol.IsAuthenticated());

    // The listener took its one request and is gone.
    QTcpSocket again;
    // The port is the one from the redirect address, so a listener still open would accept this
    // connection within the second.
    again.connectToHost(QHostAddress::LocalHost, quint16(back.port()));
    EXPECT_FALSE(again.waitForConnected(1000));

    // A second sign-in has a challenge and a state of its own.
    protocol.SignIn({}, [](RequestId, RequestResult) {});
    ASSERT_EQ(rig.browser->opened.size(), 2);
    const QUrl second = rig.browser->opened.last();
    EXPECT_NE(QueryValue(second, "code_challenge"), QueryValue(page, "code_challenge"));
    EXPECT_NE(QueryValue(second, "state"), QueryValue(page, "state"));
    // QUrl::port gives -1 when an address names no port, so the redirect has to carry an explicit
    // one.
    EXPECT_NE(QUrl(QueryValue(second, "redirect_uri")).port(), -1);
}

// One way a sign-in can go. The three flags of `how` are given by position in the case list: wrong
// state, wrong verifier, denied.
struct SignInCase
{
    // Becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    FakeOnlineServices::Authorization how;
    // Without a value the token address answers normally.
    std::optional<Fault> tokenFault;
    RequestResult expected;
};

// GoogleTest finds this function through the namespace of SignInCase, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const SignInCase& c, std::ostream* out)
{
    *out << c.name;
}

class SocialProtocolSignInOutcome : public ::testing::TestWithParam<SignInCase>
{
};

TEST_P(SocialProtocolSignInOutcome, OnlyAMatchingStateAndVerifierSignIn)
{
    const SignInCase& c = GetParam();
    for (const std::string service : {"YouTube", "GoogleDrive"})
    {
        // A new rig for each service starts with no exchanges counted and no token file, which the
        // checks below rely on.
        SocialProtocolRig rig;
        // Qt Network sends a request again after a dropped connection, so a fault is given for
        // every try.
        if (c.tokenFault)
            rig.fake.Server().InjectFault("POST", "/oauth/token", *c.tokenFault, 5);
        std::unique_ptr<Social::OAuthProtocol> protocol;
        if (service == "YouTube")
            protocol = std::make_unique<Social::YoutubeProtocol>(rig.Setup(service));
        else
            protocol = std::make_unique<Social::GoogleDriveProtocol>(rig.Setup(service));
        // A request with another state is ignored: the sign-in ends at its time limit.
        if (c.how.wrongState)
            protocol->SetSignInTimeout(std::chrono::milliseconds(1500));

        // SignInThroughBrowser waits 10 s for an answer and gives Cancelled after that. The 1.5 s
        // limit set above ends a wrong-state sign-in well before, so the protocol's own Error is
        // what gets compared.
        EXPECT_EQ(rig.SignInThroughBrowser(*protocol, c.how), c.expected) << service;
        const bool done = c.expected == RequestResult::Done;
        EXPECT_EQ(protocol->IsAuthenticated(), done) << service;
        EXPECT_EQ(QFile::exists(rig.TokenFile(QString::fromStdString(service))), done) << service;
        // The other failing cases go wrong during the exchange itself, so the count of zero is
        // asked only where the sign-in must stop before it.
        if (c.how.wrongState || c.how.denied)
        {
            EXPECT_EQ(rig.fake.Exchanges(), 0) << service << ": no code is exchanged";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SocialProtocolSignInOutcome,
    ::testing::Values(SignInCase{"Accepted", {}, std::nullopt, RequestResult::Done},
                      SignInCase{"WrongState", {true, false, false}, std::nullopt, RequestResult::Error},
                      SignInCase{"WrongVerifier", {false, true, false}, std::nullopt, RequestResult::Error},
                      SignInCase{"Denied", {false, false, true}, std::nullopt, RequestResult::Error},
                      SignInCase{"TokenServerFails", {}, Fault::WithStatus(500), RequestResult::Error},
                      SignInCase{"TokenConnectionDropped", {}, Fault::Dropped(), RequestResult::Error}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

TEST(SocialProtocolSignIn, StrayRequestsLeaveTheListenerWaitingAndATimeoutFails)
{
    SocialProtocolRig rig;
    Social::GoogleDriveProtocol protocol(rig.Setup("GoogleDrive"));
    AnswerLog<int> log;
    // The two stray visits below have to fit into this limit, as the sign-in is expected to be
    // still waiting after them.
    protocol.SetSignInTimeout(std::chrono::milliseconds(1500));
    log.Issued(protocol.SignIn({}, log.Callback<>()));
    ASSERT_EQ(rig.browser->opened.size(), 1);
    QUrl redirect(QueryValue(rig.browser->opened.first(), "redirect_uri"));

    redirect.setPath("/favicon.ico");
    EXPECT_EQ(SocialProtocolRig::Visit(redirect).first, 404);
    redirect.setPath("/");
    EXPECT_EQ(SocialProtocolRig::Visit(redirect).first, 404) << "no code, state or error";
    EXPECT_TRUE(log.answers.isEmpty());

    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.answers.first().result, RequestResult::Error);
    // Visit gives 0 when no HTTP status came back, as with a refused connection.
    EXPECT_EQ(SocialProtocolRig::Visit(redirect).first, 0) << "the listener is closed after the timeout";
}

// Any local program or page can call the listener: a request that does not carry this sign-in's
// state (another one, none, or a refusal with another state) neither ends nor fails the sign-in.
TEST(SocialProtocolSignIn, RequestsWithoutTheSignInsStateAreIgnoredAndTheRealAnswerStillSignsIn)
{
    SocialProtocolRig rig;
    Social::YoutubeProtocol protocol(rig.Setup("YouTube"));
    AnswerLog<int> log;
    const RequestId id = log.Issued(protocol.SignIn({}, log.Callback<>()));
    ASSERT_EQ(rig.browser->opened.size(), 1);
    const QUrl page = rig.browser->opened.first();

    // The fake answers with a code but another state. The two addresses after it are made from
    // this one: the same code with no state at all, and a refusal with a made-up state.
    const QUrl forged = rig.fake.Authorize(page, {true, false, false});
    QUrl withoutState = forged;
    QUrlQuery codeOnly(forged);
    codeOnly.removeAllQueryItems("state");
    withoutState.setQuery(codeOnly);
    QUrl refusal = forged;
    refusal.setQuery("error=access_denied&state=forged-state");
    for (const QUrl& stray : {forged, withoutState, refusal})
        EXPECT_EQ(SocialProtocolRig::Visit(stray).first, 400) << stray.toString().toStdString();
    // Gives a wrongly accepted request time to show up as an answer or an exchange before both are
    // checked.
    QTest::qWait(100);
    EXPECT_TRUE(log.answers.isEmpty()) << "the sign-in still waits";
    EXPECT_EQ(rig.fake.Exchanges(), 0);

    // The same sign-in page is authorized again, this time with its real state, so one sign-in
    // gets through after three ignored requests.
    EXPECT_EQ(SocialProtocolRig::Visit(rig.fake.Authorize(page, {})).first, 200);
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.answers.first().id, id);
    EXPECT_EQ(log.answers.first().result, RequestResult::Done);
    EXPECT_EQ(rig.fake.Exchanges(), 1);
    EXPECT_TRUE(protocol.IsAuthenticated());
}

TEST(SocialProtocolSignIn, TheTokenFileIsPrivateToTheUser)
{
    SocialProtocolRig rig;
    // A folder made earlier with wider rights is narrowed.
    ASSERT_TRUE(QDir().mkpath(rig.AccountsFolder()));
    // These rights are 0705: everything for the owner, read and enter for others. The sign-in has
    // to bring them down to 0700.
    QFile::setPermissions(rig.AccountsFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther);
    Social::YoutubeProtocol protocol(rig.Setup("YouTube"));
    ASSERT_EQ(rig.SignInThroughBrowser(protocol), RequestResult::Done);

    // Mode gives -1 for a path that does not exist, so these comparisons also prove that the
    // folder and the file are there.
    EXPECT_EQ(SocialProtocolRig::Mode(rig.AccountsFolder()), 0700);
    EXPECT_EQ(SocialProtocolRig::Mode(rig.TokenFile("YouTube")), 0600);
    // Signing in again replaces the file and keeps it private.
    ASSERT_EQ(rig.SignInThroughBrowser(protocol), RequestResult::Done);
    EXPECT_EQ(SocialProtocolRig::Mode(rig.TokenFile("YouTube")), 0600);
    // Also shows that replacing the file leaves no temporary file behind.
    EXPECT_EQ(QDir(rig.AccountsFolder()).entryList(QDir::Files), QStringList{"YouTube.json"});
}

TEST(SocialProtocolSignIn, AnUnconfiguredOrPlainHttpServiceFailsWithoutOpeningTheBrowser)
{
    SocialProtocolRig rig;
    for (auto change : std::vector<std::function<void(Rv::SocialServiceConfig&)>>{
             [](Rv::SocialServiceConfig& c) { c.clientId.clear(); },
             [](Rv::SocialServiceConfig& c) { c.authUrl = "http://accounts.example/auth"; },
             [](Rv::SocialServiceConfig& c) { c.tokenUrl = "http://accounts.example/token"; }})
    {
        // Setup builds a new configuration on each call, so every round changes just one value of
        // a working one. The change has to come before the protocol is built from it.
        Social::ProtocolSetup setup = rig.Setup("YouTube");
        change(setup.config);
        Social::YoutubeProtocol protocol(setup);
        AnswerLog<int> log;
        log.Issued(protocol.SignIn({}, log.Callback<>()));
        ASSERT_TRUE(log.WaitFor(1));
        EXPECT_EQ(log.answers.first().result, RequestResult::Error);
        // Even a failure known at once is reported through the callback after SignIn has returned,
        // never from inside it.
        EXPECT_TRUE(log.wellTimed);
    }
    // The rounds share the rig's browser, so this one check covers all three.
    EXPECT_TRUE(rig.browser->opened.isEmpty());
}
}
