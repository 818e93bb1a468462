// The usage tracker against a fake analytics service: the statistics choice, the event as the
// service decodes it, and the queue through failures, recoveries and the choice turned off.

#include "TrackerTestSupport.h"

#include "Korvel/Rv/Tracking/Event.h"
#include "Korvel/Util/Conversions.h"
#include "MixpanelTracker/MixpanelTrackerManager.h"

#include "Korvel/Testing/LogCapture.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
using namespace TrackerTesting;
using Rv::Tracking::Event;

class UsageTracker : public testing::Test
{
protected:
    void Track(const std::string& name, std::map<std::string, std::string> parameters = {})
    {
        tracker->Track(Event(name, std::move(parameters)));
    }

    bool WaitForRequests(int count) { return WaitFor([&] { return env.endpoint.Requests().size() >= count; }); }

    TrackerEnvironment env;
    std::unique_ptr<Rv::Service::MixpanelTracker::MixpanelTracker> tracker = env.MakeTracker();
};

TEST_F(UsageTracker, WithStatisticsOffNothingIsSentOrStoredAndTheChainSkipsTheEvent)
{
    Track("First");
    env.product->SetAllowSendStatistics(false);
    Track("Hidden");
    env.product->SetAllowSendStatistics(true);
    Track("Second");
    ASSERT_TRUE(WaitForRequests(2));
    QTest::qWait(100);
    ASSERT_EQ(env.endpoint.Requests().size(), 2);
    EXPECT_EQ(Properties(env.endpoint.Requests()[0].target).value("PREVIOUS_EVENT").toString(), "");
    EXPECT_EQ(Properties(env.endpoint.Requests()[1].target).value("PREVIOUS_EVENT").toString(), "First");
    EXPECT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));
}

TEST_F(UsageTracker, OneGetPerEventWhoseDataDecodesToTheIndentedEventJson)
{
    // Values chosen so that the Base64 text holds "+" and "/", which a query must not carry raw.
    Track("ActionTriggered", {{"id", "ActionRecord"}, {"probe", "~~~>??" "?>>>~~~"}, {"token", "from-event"},
                              {"MODULE_NAME", "from-event"}, {"PARTNER", "kept"}, {"DATE_TIME", "x"}});
    ASSERT_TRUE(WaitForRequests(1));
    const auto& request = env.endpoint.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_FALSE(request.target.contains('+')) << "a raw plus arrives as a space";
    EXPECT_TRUE(request.target.contains("%2B") || request.target.contains("%2F")) << request.target.toStdString();

    const QByteArray json = DecodedEvent(request.target);
    ASSERT_FALSE(json.isEmpty()) << request.target.toStdString();
    EXPECT_TRUE(json.startsWith("{\n    \"event\": \"ActionTriggered\",\n    \"properties\": {\n")) << json.toStdString();

    const QJsonObject properties = Properties(request.target);
    EXPECT_EQ(properties.value("distinct_id").toString().toStdString(), Util::SHA1(HARDWARE_ID));
    EXPECT_EQ(properties.value("token").toString(), "from-event") << "an event's own token wins";
    EXPECT_EQ(properties.value("id").toString(), "ActionRecord");
    EXPECT_EQ(properties.value("MODULE_NAME").toString(), "Lumetra") << "a fixed value wins over the event's";
    EXPECT_EQ(properties.value("PARTNER").toString(), "kept") << "an empty fixed value leaves the event's";
    EXPECT_EQ(properties.value("SID").toString(), "session-1");
    EXPECT_EQ(properties.value("PRODUCT_VERSION").toString(), "2.5.1.7");
    EXPECT_NE(properties.value("DATE_TIME").toString(), "x");
    EXPECT_FALSE(properties.contains("BUILD_NAME"));
    EXPECT_EQ(properties.value("PREVIOUS_EVENT").toString(), "");
}

TEST(UsageTrackerSetup, TheCustomizationNamesServiceAndTokenAndTheInitializerOverridesFixedValues)
{
    TrackerEnvironment env("GetTrackerInitializerString=#PARTNER=acme#SID=fixed-sid#BUILD_NAME=#");
    auto tracker = env.MakeTracker();
    tracker->Track(Event("Started", {}));
    ASSERT_TRUE(WaitFor([&] { return !env.endpoint.Requests().isEmpty(); }));
    const QJsonObject properties = Properties(env.endpoint.Requests().front().target);
    EXPECT_EQ(properties.value("token").toString(), TOKEN);
    EXPECT_EQ(properties.value("PARTNER").toString(), "acme");
    EXPECT_EQ(properties.value("SID").toString(), "fixed-sid");
    EXPECT_FALSE(properties.contains("BUILD_NAME")) << "an empty value in the initializer does not count";
}

// The service down: every event is queued (the oldest beyond 500 dropped). The service back: the
// first accepted event sends the queue again, each stored event once, and each is deleted.
TEST_F(UsageTracker, UndeliveredEventsAreQueuedAndSentOnceWhenTheServiceIsBack)
{
    env.endpoint.Close();
    for (int i = 0; i < 3; ++i)
        Track("Offline" + std::to_string(i));
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 3; }));

    env.endpoint.Listen();
    env.endpoint.Respond(200, "0"); // reached, but not accepted: stays queued, not stored twice
    Track("Rejected");
    ASSERT_TRUE(WaitForRequests(1));
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 4; }));
    QTest::qWait(100);
    EXPECT_EQ(env.StoredUrls().size(), 4);

    env.endpoint.ClearRequests();
    env.endpoint.Respond(200, "1");
    Track("Online");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));
    QTest::qWait(200);
    QMap<QString, int> names;
    for (const auto& request : env.endpoint.Requests())
        ++names[QJsonDocument::fromJson(DecodedEvent(request.target)).object().value("event").toString()];
    const QMap<QString, int> once{{"Offline0", 1}, {"Offline1", 1}, {"Offline2", 1}, {"Rejected", 1}, {"Online", 1}};
    EXPECT_EQ(names, once);
}

// Queued events whose resent requests are still open when the service fails and recovers again
// are not requested a second time.
TEST_F(UsageTracker, ASecondRecoveryDoesNotResendEventsStillOnTheirWay)
{
    auto eventName = [](const Lumetra::Testing::ReceivedRequest& request) {
        return QJsonDocument::fromJson(DecodedEvent(request.target)).object().value("event").toString();
    };
    env.endpoint.Close();
    Track("Queued0");
    Track("Queued1");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 2; }));

    env.endpoint.Listen();
    env.endpoint.HoldWhen([&](const auto& request) { return eventName(request).startsWith("Queued"); });
    Track("Online1");
    // The resent events and "Online1" travel side by side: the refusals below are only for what
    // comes after all three have reached the service.
    ASSERT_TRUE(WaitFor([&] { return env.endpoint.HeldCount() == 2 && env.endpoint.Requests().size() == 3; }))
        << "the recovery resends the queue";
    env.endpoint.Respond(200, "0");
    Track("Offline");
    ASSERT_TRUE(WaitFor([&] { return env.endpoint.Requests().size() == 4; }));
    QTest::qWait(200); // its refusal arrives: offline again
    EXPECT_EQ(env.StoredUrls().size(), 3);
    env.endpoint.Respond(200, "1");
    Track("Online2");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 2; })) << "the second recovery resends \"Offline\"";
    env.endpoint.AnswerHeld(200, "1");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));
    QTest::qWait(200);

    QMap<QString, int> names;
    for (const auto& request : env.endpoint.Requests())
        ++names[eventName(request)];
    const QMap<QString, int> expected{{"Queued0", 1}, {"Queued1", 1}, {"Online1", 1}, {"Offline", 2}, {"Online2", 1}};
    EXPECT_EQ(names, expected);
}

TEST_F(UsageTracker, AnswersOtherThanExactlyOneKeepTheEventQueued)
{
    const QByteArray answers[] = {"0", "", "1\n", "11"};
    for (const QByteArray& answer : answers)
    {
        env.endpoint.Respond(200, answer);
        Track("Event");
    }
    env.endpoint.DropConnections();
    Track("Dropped");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 5; }));
}

TEST_F(UsageTracker, TurningStatisticsOffEmptiesTheQueueAndNothingIsResent)
{
    env.endpoint.Respond(200, "0"); // reached, but not accepted: both stay queued
    Track("One");
    Track("Two");
    ASSERT_TRUE(WaitForRequests(2));
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 2; }));
    env.product->SetAllowSendStatistics(false);
    EXPECT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));

    env.endpoint.Respond(200, "1");
    tracker.reset();
    tracker = env.MakeTracker();
    QTest::qWait(200);
    EXPECT_EQ(env.endpoint.Requests().size(), 2);
}

// What one run could not deliver waits through the next start and goes out, once, after the
// first event the service accepts.
TEST_F(UsageTracker, TheQueueOfAnEarlierRunGoesOutAfterTheFirstAcceptedEvent)
{
    env.endpoint.Close();
    Track("Earlier");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().size() == 1; }));
    tracker.reset();

    env.endpoint.Listen();
    tracker = env.MakeTracker();
    Track("Later");
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));
    QTest::qWait(100);
    ASSERT_EQ(env.endpoint.Requests().size(), 2);
    EXPECT_TRUE(DecodedEvent(env.endpoint.Requests().at(0).target).contains("\"Later\"")) << "nothing before it";
    EXPECT_TRUE(DecodedEvent(env.endpoint.Requests().at(1).target).contains("\"Earlier\""));
}

// Shutting down waits at most the wait time for an answer; an event still on its way then stays
// queued for the next start.
TEST_F(UsageTracker, ShutDownWaitsBoundedAndKeepsWhatIsOnItsWay)
{
    QElapsedTimer clock;
    clock.start();
    tracker.reset();
    EXPECT_LT(clock.elapsed(), 1000) << "nothing open: no wait";

    tracker = env.MakeTracker();
    env.endpoint.KeepSilent();
    Track("AtShutDown");
    ASSERT_TRUE(WaitForRequests(1));
    clock.restart();
    tracker.reset();
    EXPECT_GE(clock.elapsed(), Rv::Service::MixpanelTracker::MixpanelTrackerManager::WAIT_MS - 200);
    EXPECT_LT(clock.elapsed(), Rv::Service::MixpanelTracker::MixpanelTrackerManager::WAIT_MS + 2000);
    ASSERT_EQ(env.StoredUrls().size(), 1);
    EXPECT_TRUE(DecodedEvent(env.StoredUrls().front().mid(env.endpoint.Address().size()).toLatin1()).contains("AtShutDown"));
}

// Without a project token the service refuses every event, and an address that is not https
// would carry the events in clear text: then nothing is queued or sent, a queue left by an
// earlier run stays as it is, and one log line tells why.
TEST(UsageTrackerSetup, WithoutATokenOrAnHttpsAddressNothingIsQueuedOrSent)
{
    const struct
    {
        const char* name;
        const char* mixpanelSection;
        const char* logged;
    } cases[] = {
        {"no token", "TrackAddress={service}\n", "no analytics project token is configured"},
        {"empty token", "TrackAddress={service}\nToken=\n", "no analytics project token is configured"},
        {"plain http", "TrackAddress=http://analytics.korvel.example\nToken=0123456789abcdef0123456789abcdef\n",
         "the analytics address is not an https address"},
        {"credentials", "TrackAddress=https://user:pw@analytics.korvel.example\nToken=0123456789abcdef0123456789abcdef\n",
         "the analytics address is not an https address"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (std::string(c.logged).find("token") != std::string::npos && sizeof(LUMETRA_MIXPANEL_TOKEN) > 1)
            continue; // this build was configured with a token of its own
        TrackerEnvironment env(QString(), c.mixpanelSection);
        {
            Rv::Service::MixpanelTracker::MixpanelDatabaseHelper earlier(env.databasePath);
            earlier.AddEventToDatabase(env.endpoint.Address() + "/track/?data=earlier");
        }
        Testing::LogCapture log;
        auto tracker = env.MakeTracker();
        for (int i = 0; i < 3; ++i)
            tracker->Track(Event("Event" + std::to_string(i), {}));
        env.product->SetAllowSendStatistics(false);
        env.product->SetAllowSendStatistics(true);
        tracker->Track(Event("Again", {}));
        QTest::qWait(300);
        tracker.reset();

        EXPECT_TRUE(env.endpoint.Requests().isEmpty());
        EXPECT_EQ(env.StoredUrls(), QStringList{env.endpoint.Address() + "/track/?data=earlier"});
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(log.Count("Usage statistics"), 1);
    }
}

// The queue file is written beside the GUI thread: while another program holds it locked (each
// write then waits up to SQLite's busy time), the window's event loop keeps running; the events
// wait for the lock and go out after it.
TEST_F(UsageTracker, ALockedQueueFileDoesNotHoldUpTheEventLoop)
{
    Track("BeforeTheLock");
    ASSERT_TRUE(WaitForRequests(1));
    ASSERT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "lock-holder");
        holder.setDatabaseName(env.databasePath);
        ASSERT_TRUE(holder.open());
        QSqlQuery lock(holder);
        ASSERT_TRUE(lock.exec("begin exclusive"));

        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        tick.start(10);
        sinceTick.start();
        for (int i = 0; i < 3; ++i)
            Track("WhileLocked" + std::to_string(i));
        QTest::qWait(1500);
        tick.stop();
        longestGap = std::max(longestGap, sinceTick.elapsed());
        EXPECT_LT(longestGap, 500) << "the event loop stood still";
        EXPECT_EQ(env.endpoint.Requests().size(), 1) << "an event goes out once it is stored";
        ASSERT_TRUE(lock.exec("rollback"));
    }
    QSqlDatabase::removeDatabase("lock-holder");
    ASSERT_TRUE(WaitForRequests(4));
    EXPECT_TRUE(WaitFor([&] { return env.StoredUrls().isEmpty(); }));
}

TEST(UsageTrackerSetup, ANullCollaboratorIsRefused)
{
    TrackerEnvironment env;
    EXPECT_THROW(Rv::Service::MixpanelTracker::MixpanelTracker(env.customization, nullptr, env.product,
                                                               std::make_shared<FixedSession>(), env.databasePath),
                 std::logic_error);
}
}
