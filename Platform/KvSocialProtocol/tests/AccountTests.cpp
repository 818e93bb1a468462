/*
 * Runs the YouTube and Google Drive protocols against a fake server and checks account values,
 * token renewal, cancelling, picture addresses and sign-out. Most tests sign in through the rig,
 * change what the fake will answer, issue requests whose answers collect in an AnswerLog, and then
 * compare both the answers and what the server saw. Because answers arrive through the event loop,
 * a test waits for the expected one first and, where a surplus answer would be wrong, waits again
 * before counting.
 */
#include "SocialProtocolRig.h"

#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

namespace
{
using namespace SocialProtocolTesting;
using Lumetra::Testing::Fault;

// Any name other than "YouTube" gives the Google Drive protocol, so a new service needs a branch
// of its own here.
std::unique_ptr<Social::OAuthProtocol> MakeProtocol(const SocialProtocolRig& rig, const std::string& service)
{
    if (service == "YouTube")
        return std::make_unique<Social::YoutubeProtocol>(rig.Setup(service));
    return std::make_unique<Social::GoogleDriveProtocol>(rig.Setup(service));
}

// The answers to one refresh of the account values, asked in the order the login logic asks:
// profile, picture, name.
struct Refresh
{
    AnswerLog<QUrl> profile;
    AnswerLog<QPixmap> picture;
    AnswerLog<QString> name;

    // Issues all three requests without waiting in between, so that they are pending together; the
    // shared renewal and the cancelling at sign-out are tested through this.
    void Ask(Social::Ability::Auth& protocol)
    {
        profile.Issued(protocol.RequestUserProfile(profile.Callback<const QUrl&>()));
        picture.Issued(protocol.RequestUserPicture(picture.Callback<const QPixmap&>()));
        name.Issued(protocol.RequestUserName(name.Callback<const QString&>()));
    }
    // The answers may arrive in any order, since each wait looks only at its own log. The first
    // wait that fails ends the chain.
    bool Wait() { return profile.WaitFor(1) && picture.WaitFor(1) && name.WaitFor(1); }
    bool WellTimed() const { return profile.wellTimed && picture.wellTimed && name.wellTimed; }
};

// One signed-in account: the first two members set up the run, `name` and `profile` are the values
// expected from it.
struct AccountCase
{
    std::string service;
    bool hasChannel;
    QString name;
    QUrl profile;
};

// GoogleTest finds this through the namespace of the argument, so it has to stay in the same
// namespace as the type.
void PrintTo(const AccountCase& c, std::ostream* out)
{
    *out << c.service << (c.hasChannel ? "" : " without a channel");
}

class SocialProtocolAccount : public ::testing::TestWithParam<AccountCase>
{
};

TEST_P(SocialProtocolAccount, NameProfileAndPictureOfTheSignedInAccount)
{
    const AccountCase& c = GetParam();
    SocialProtocolRig rig;
    rig.fake.CurrentAccount().hasChannel = c.hasChannel;
    auto protocol = MakeProtocol(rig, c.service);
    ASSERT_EQ(rig.SignInThroughBrowser(*protocol), RequestResult::Done);

    Refresh refresh;
    refresh.Ask(*protocol);
    ASSERT_TRUE(refresh.Wait());
    EXPECT_TRUE(refresh.WellTimed());
    EXPECT_EQ(refresh.profile.answers.first().result, RequestResult::Done);
    EXPECT_EQ(refresh.profile.answers.first().value, c.profile);
    EXPECT_EQ(refresh.name.answers.first().result, RequestResult::Done);
    EXPECT_EQ(refresh.name.answers.first().value, c.name);
    EXPECT_EQ(refresh.picture.answers.first().result, RequestResult::Done);
    // Only the dimensions are compared, not the pixels.
    EXPECT_EQ(refresh.picture.answers.first().value.size(), rig.fake.Picture().size());
    // Leaves time for a surplus answer to arrive. Wait has already seen at least one answer in
    // each log, so a sum of 3 means exactly one in each.
    QTest::qWait(100);
    EXPECT_EQ(refresh.profile.answers.size() + refresh.picture.answers.size() + refresh.name.answers.size(), 3)
        << "one answer each";
}

INSTANTIATE_TEST_SUITE_P(
    Services, SocialProtocolAccount,
    ::testing::Values(
        AccountCase{"YouTube", true, "Ada's Channel", QUrl("https://www.youtube.example/channel/UC0ada")},
        // No channel: the profile is empty (the login logic's InvalidProfile), the name is the
        // Google account's.
        AccountCase{"YouTube", false, "Ada Example", QUrl()},
        AccountCase{"GoogleDrive", true, "Ada Example", QUrl("https://drive.example/drive/my-drive")}),
    [](const ::testing::TestParamInfo<AccountCase>& info) {
        // The suffix keeps the two YouTube cases apart, as the names within a suite must be
        // unique: "YouTube" and "YouTubeWithoutChannel".
        return info.param.service + (info.param.hasChannel ? "" : "WithoutChannel");
    });

// Requests made without a sign-in are still answered through their callbacks, with an error, and
// none of them reaches the server.
TEST(SocialProtocolAccountRequests, FailWhileSignedOut)
{
    SocialProtocolRig rig;
    Social::YoutubeProtocol protocol(rig.Setup("YouTube"));
    Refresh refresh;
    refresh.Ask(protocol);
    ASSERT_TRUE(refresh.Wait());
    EXPECT_TRUE(refresh.WellTimed());
    EXPECT_EQ(refresh.profile.answers.first().result, RequestResult::Error);
    EXPECT_EQ(refresh.name.answers.first().result, RequestResult::Error);
    EXPECT_TRUE(refresh.picture.answers.first().value.isNull());
    EXPECT_TRUE(rig.fake.Server().Requests().isEmpty());
}

struct RenewalCase
{
    const char* name;
    bool refuseEveryToken;
    RequestResult expected;
    // Requests expected at the channel address, counting the refused one and its repetition.
    int channelRequests;
};

void PrintTo(const RenewalCase& c, std::ostream* out)
{
    *out << c.name;
}

class SocialProtocolRenewal : public ::testing::TestWithParam<RenewalCase>
{
};

// The first channel request is refused, one renewal follows and the request is repeated, which
// makes two. If the new token is refused as well, the request ends in an error instead of renewing
// again, so both cases expect one renewal and two requests.
TEST_P(SocialProtocolRenewal, A401RenewsTheAccessTokenOnce)
{
    const RenewalCase& c = GetParam();
    SocialProtocolRig rig;
    Social::YoutubeProtocol protocol(rig.Setup("YouTube"));
    ASSERT_EQ(rig.SignInThroughBrowser(protocol), RequestResult::Done);
    rig.fake.ExpireAccessTokens();
    rig.fake.RefuseAccessTokens(c.refuseEveryToken);
    // Cleared after the sign-in so that the count below holds only what the name request causes.
    rig.fake.Server().ClearRequests();

    AnswerLog<QString> name;
    name.Issued(protocol.RequestUserName(name.Callback<const QString&>()));
    ASSERT_TRUE(name.WaitFor(1));
    EXPECT_EQ(name.answers.first().result, c.expected);
    EXPECT_EQ(rig.fake.Renewals(), 1);
    EXPECT_EQ(rig.fake.Server().Count("GET", "/youtube/v3/channels"), c.channelRequests);
    EXPECT_TRUE(protocol.IsAuthenticated()) << "a refused access token keeps the sign-in";
}

INSTANTIATE_TEST_SUITE_P(Cases, SocialProtocolRenewal,
                         ::testing::Values(RenewalCase{"RenewedTokenAccepted", false, RequestResult::Done, 2},
                                           RenewalCase{"RenewedTokenRefusedToo", true, RequestResult::Error, 2}),
                         [](const ::testing::TestParamInfo<RenewalCase>& info) { return std::string(info.param.name); });

TEST(SocialProtocolRenewal, ConcurrentRequestsShareOneRenewalAndARevokedGrantSignsOut)
{
    SocialProtocolRig rig;
    Social::GoogleDriveProtocol protocol(rig.Setup("GoogleDrive"));
    ASSERT_EQ(rig.SignInThroughBrowser(protocol), RequestResult::Done);
    rig.fake.ExpireAccessTokens();
    Refresh refresh;
    refresh.Ask(protocol);
    ASSERT_TRUE(refresh.Wait());
    EXPECT_EQ(refresh.name.answers.first().result, RequestResult::Done);
    EXPECT_EQ(rig.fake.Renewals(), 1);

    // The grant withdrawn elsewhere: the renewal is refused and the stored sign-in deleted.
    Social::GoogleDriveProtocol elsewhere(rig.Setup("GoogleDrive"));
    // Signing out with the second protocol deletes the token file both share, so its bytes are
    // kept first and written back afterwards. The first protocol then still finds a stored
    // sign-in, while the server no longer honours its grant.
    const QByteArray stored = [&] {
        QFile file(rig.TokenFile("GoogleDrive"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    elsewhere.SignOut();
    // SignOut returns before the withdrawal has reached the server; this gives it time to arrive.
    QTest::qWait(200);
    {
        QFile file(rig.TokenFile("GoogleDrive"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }
    // The first half left a renewed access token that would still be accepted; without expiring
    // it, the name request would need no renewal.
    rig.fake.ExpireAccessTokens();
    AnswerLog<QString> name;
    name.Issued(protocol.RequestUserName(name.Callback<const QString&>()));
    ASSERT_TRUE(name.WaitFor(1));
    EXPECT_EQ(name.answers.first().result, RequestResult::Error);
    EXPECT_FALSE(protocol.IsAuthenticated());
}

TEST(SocialProtocolCancel, ACancelledRequestIsAnsweredCancelledOnceAndNothingComesAfterDestruction)
{
    SocialProtocolRig rig;
    auto protocol = std::make_unique<Social::YoutubeProtocol>(rig.Setup("YouTube"));
    ASSERT_EQ(rig.SignInThroughBrowser(*protocol), RequestResult::Done);
    // The delay keeps the name request unanswered while it is being cancelled.
    rig.fake.Server().InjectFault("GET", "/youtube/v3/channels", Fault::Delayed(300), 3);

    AnswerLog<QString> name;
    const RequestId id = name.Issued(protocol->RequestUserName(name.Callback<const QString&>()));
    protocol->CancelRequest(id);
    // Neither cancelling the same request twice nor an id that belongs to no request may produce
    // an answer of its own.
    protocol->CancelRequest(id);
    protocol->CancelRequest(id + 1000);
    EXPECT_TRUE(name.answers.isEmpty()) << "the answer is posted, not given inside CancelRequest";
    ASSERT_TRUE(name.WaitFor(1));
    // Twice the 300 ms delay, so that the server's late answer would have shown up as a second
    // entry.
    QTest::qWait(600);
    ASSERT_EQ(name.answers.size(), 1);
    EXPECT_EQ(name.answers.first().result, RequestResult::Cancelled);
    EXPECT_TRUE(name.wellTimed);

    // Sign-out cancels what is pending, the sign-in included.
    Refresh refresh;
    refresh.Ask(*protocol);
    AnswerLog<int> signIn;
    // Nothing completes this sign-in in a browser, so it is still pending when SignOut runs.
    signIn.Issued(protocol->SignIn({}, signIn.Callback<>()));
    protocol->SignOut();
    ASSERT_TRUE(refresh.Wait() && signIn.WaitFor(1));
    EXPECT_EQ(refresh.profile.answers.first().result, RequestResult::Cancelled);
    EXPECT_EQ(refresh.picture.answers.first().result, RequestResult::Cancelled);
    EXPECT_EQ(refresh.name.answers.first().result, RequestResult::Cancelled);
    EXPECT_EQ(signIn.answers.first().result, RequestResult::Cancelled);

    // Destroyed with a request in flight: its answer never comes.
    ASSERT_EQ(rig.SignInThroughBrowser(*protocol), RequestResult::Done);
    // The log outlives the protocol, so an answer given after the destruction would be recorded
    // here and fail the test.
    AnswerLog<QString> late;
    late.Issued(protocol->RequestUserName(late.Callback<const QString&>()));
    protocol.reset();
    QTest::qWait(600);
    EXPECT_TRUE(late.answers.isEmpty());
}

// A picture address the service might report, the hosts configured as allowed, and the result
// expected.
struct PictureCase
{
    const char* name;
    QString address; // "%1": the fake's picture address
    std::string hosts;
    RequestResult expected;
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class SocialProtocolPicture : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(SocialProtocolPicture, FetchedOnlyFromTheServicesHttpsAddress)
{
    const PictureCase& c = GetParam();
    SocialProtocolRig rig;
    Social::ProtocolSetup setup = rig.Setup("YouTube");
    // Changed before the protocol is constructed, because the protocol is given its setup there.
    setup.config.pictureHosts = c.hosts;
    Social::YoutubeProtocol protocol(setup);
    ASSERT_EQ(rig.SignInThroughBrowser(protocol), RequestResult::Done);
    // The parameter is const and replace works in place, hence the copy. Addresses without "%1"
    // pass through unchanged.
    rig.fake.CurrentAccount().pictureAddress = QString(c.address).replace("%1", rig.fake.Address("/pictures/avatar.png"));

    AnswerLog<QPixmap> picture;
    picture.Issued(protocol.RequestUserPicture(picture.Callback<const QPixmap&>()));
    ASSERT_TRUE(picture.WaitFor(1));
    EXPECT_EQ(picture.answers.first().result, c.expected);
    EXPECT_EQ(picture.answers.first().value.isNull(), c.expected != RequestResult::Done);
    // In the case "HostNotTheServices" the address is the fake's own, so a count of 0 shows that
    // the picture was never requested, not merely that its answer was thrown away.
    EXPECT_EQ(rig.fake.Server().Count("GET", "/pictures/avatar.png"), c.expected == RequestResult::Done ? 1 : 0);
}

// Each refused address breaks one rule. "PlainHttp" and "CredentialsInAddress" use a subdomain of
// the allowed host, so the scheme or the user part alone must cause the refusal; "LookAlikeHost"
// begins with the allowed name but ends in another domain, which a plain prefix or substring
// comparison would let through.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SocialProtocolPicture,
    ::testing::Values(
        PictureCase{"LocalServiceHost", "%1", "127.0.0.1", RequestResult::Done},
        PictureCase{"HostNotTheServices", "%1", "googleusercontent.com", RequestResult::Error},
        PictureCase{"PlainHttp", "http://lh3.googleusercontent.com/a.png", "googleusercontent.com", RequestResult::Error},
        PictureCase{"LookAlikeHost", "https://googleusercontent.com.evil.example/a.png", "googleusercontent.com",
                    RequestResult::Error},
        PictureCase{"LocalFile", "file:///etc/hostname", "googleusercontent.com", RequestResult::Error},
        PictureCase{"CredentialsInAddress", "https://user:pw@lh3.googleusercontent.com/a.png", "googleusercontent.com",
                    RequestResult::Error}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(SocialProtocolSignOut, DeletesTheTokenFileAndWithdrawsTheGrant)
{
    for (const std::string service : {"YouTube", "GoogleDrive"})
    {
        // A new rig for each service starts with an empty list of revoked tokens, which the count
        // of 1 below relies on.
        SocialProtocolRig rig;
        auto protocol = MakeProtocol(rig, service);
        ASSERT_EQ(rig.SignInThroughBrowser(*protocol), RequestResult::Done);
        const QString path = rig.TokenFile(QString::fromStdString(service));
        ASSERT_TRUE(QFile::exists(path));

        protocol->SignOut();
        EXPECT_FALSE(QFile::exists(path)) << service;
        EXPECT_FALSE(protocol->IsAuthenticated()) << service;
        // The file is gone as soon as SignOut returns, but the withdrawal is a request of its own
        // and has to be waited for. The prefix checked next shows that it carries the refresh
        // token, not the access token.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.fake.RevokedTokens().size() == 1; }, 5000)) << service;
        EXPECT_TRUE(rig.fake.RevokedTokens().first().startsWith("refresh-")) << service;

        AnswerLog<QString> name;
        name.Issued(protocol->RequestUserName(name.Callback<const QString&>()));
        ASSERT_TRUE(name.WaitFor(1));
        EXPECT_EQ(name.answers.first().result, RequestResult::Error) << service << ": the access token went too";
    }
}
}

// A renewal still on its way at sign-out is stopped: its late answer, here one that even brings
// a new refresh token, does not sign the account in again.
TEST(SocialProtocolSignOut, StopsARenewalInFlightWhoseLateAnswerWritesNothing)
{
    using Lumetra::Testing::HttpRequest;
    using Lumetra::Testing::HttpResponse;
    for (const std::string service : {"YouTube", "GoogleDrive"})
    {
        SocialProtocolRig rig;
        auto protocol = MakeProtocol(rig, service);
        ASSERT_EQ(rig.SignInThroughBrowser(*protocol), RequestResult::Done);
        // Replaced only after the sign-in, so that the account starts out with the fake's ordinary
        // tokens and just the renewal gets this answer.
        rig.fake.Server().Route("POST", "/oauth/token", [](const HttpRequest&) {
            return HttpResponse::Json(200, {{"access_token", "access-late"},
                                            {"refresh_token", "refresh-late"},
                                            {"expires_in", 3600}});
        });
        rig.fake.Server().InjectFault("POST", "/oauth/token", Fault::Delayed(500));
        rig.fake.ExpireAccessTokens();
        rig.fake.Server().ClearRequests();

        AnswerLog<QString> name;
        name.Issued(protocol->RequestUserName(name.Callback<const QString&>()));
        // Signing out before the renewal has reached the server would test a different case; from
        // here the 500 ms delay leaves room to sign out before the answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.fake.Server().Count("POST", "/oauth/token") == 1; }, 5000))
            << service << ": the renewal is on its way";
        protocol->SignOut();
        // Twice the delay, so the late answer has had time to arrive before the file and the
        // sign-in state are checked.
        QTest::qWait(1000);

        EXPECT_FALSE(QFile::exists(rig.TokenFile(QString::fromStdString(service)))) << service;
        EXPECT_FALSE(protocol->IsAuthenticated()) << service;
        ASSERT_EQ(name.answers.size(), 1) << service;
        EXPECT_EQ(name.answers.first().result, RequestResult::Cancelled) << service;
    }
}
