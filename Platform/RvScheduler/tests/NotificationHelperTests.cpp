/*
 * Checks that the notification helper announces a scheduled record once, a minute before its
 * start, and only while the stored switch is on. The helper is driven by a fake clock and a fake
 * timer, so a test moves time and fires the tick by hand. What it announces ends up in a recording
 * sink, where the tests read it.
 */
#include "SchedulerFakes.h"

#include "Korvel/DesktopNotification/INotificationSink.h"
#include "Korvel/Rv/Scheduler/NotificationHelper.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace std::chrono_literals;

class RecordingSink : public DesktopNotification::INotificationSink
{
public:
    std::uint32_t Notify(const DesktopNotification::NotifyRequest& request) override
    {
        requests.push_back(request);
        // The new size serves as the id, so ids start at 1 and do not repeat within a test.
        return static_cast<std::uint32_t>(requests.size());
    }
    std::vector<DesktopNotification::NotifyRequest> requests;
};

class NotificationHelperTest : public testing::Test
{
protected:
    // The sink is installed globally rather than handed to the helper, so TearDown has to take it
    // out again before the next test.
    void SetUp() override { DesktopNotification::SetSinkForTests(sink); }
    void TearDown() override { DesktopNotification::SetSinkForTests(nullptr); }

    Rv::RecordTime Record(const QString& title, std::chrono::seconds fromNow)
    {
        // The start is fixed from the clock's time at this call; advancing the clock later brings
        // the record nearer.
        return Testing::RecordFrom(*clock, title, fromNow, 10min);
    }

    std::unique_ptr<Rv::NotificationHelper> MakeHelper()
    {
        return std::make_unique<Rv::NotificationHelper>(settings, stores.customization,
                                                        std::make_shared<Testing::FakeLookAndFeel>(), clock, timer);
    }

    bool TickAfter(std::chrono::microseconds after)
    {
        // The clock moves first, so that the tick sees the new time.
        clock->Advance(after);
        return timer->Fire();
    }

    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    Testing::SettingsStores stores;
    std::shared_ptr<Rv::SchedulerSettings> settings = std::make_shared<Rv::SchedulerSettings>(stores.application);
    std::shared_ptr<Testing::FakeSystemClock> clock = std::make_shared<Testing::FakeSystemClock>();
    std::shared_ptr<Testing::FakeTimer> timer = std::make_shared<Testing::FakeTimer>();
};

TEST_F(NotificationHelperTest, AnnouncesEachRecordOnceAMinuteAhead)
{
    const Rv::RecordTime soon = Record("Soon", 90s);
    settings->SetSchedulerEnabled(true);
    settings->SetSchedule({soon, Record("Later", 3600s)});
    const auto helper = MakeHelper();

    // At 29 s the record is still 61 s away and nothing is sent; one second later exactly 60 s
    // remain and the notice goes out.
    EXPECT_TRUE(TickAfter(29s));
    EXPECT_TRUE(sink->requests.empty());
    EXPECT_TRUE(TickAfter(1s));
    ASSERT_EQ(sink->requests.size(), 1u);
    const QString time = QDateTime::fromSecsSinceEpoch(clock->ToTimeT(soon.start)).toString("hh:mm");
    EXPECT_EQ(sink->requests[0].presenterName, "SchedulerNotifications");
    EXPECT_EQ(sink->requests[0].body, "A recording is scheduled for " + time);
    EXPECT_EQ(sink->requests[0].summary, QString::fromStdString(stores.customization->GetProductNameWithOrganization()));

    // Now 30 s remain, still inside the warning minute, and the notice is not repeated.
    EXPECT_TRUE(TickAfter(30s));
    EXPECT_EQ(sink->requests.size(), 1u);
}

TEST_F(NotificationHelperTest, FollowsTheStoredSwitchAndSchedule)
{
    const auto helper = MakeHelper();
    EXPECT_FALSE(timer->IsActive());

    // A schedule alone does not start the timer; the switch has to be on as well.
    settings->SetSchedule({Record("Soon", 30s)});
    EXPECT_FALSE(timer->IsActive());
    settings->SetSchedulerEnabled(true);
    // The record is only 30 s away, so the first tick announces it without any time passing.
    EXPECT_TRUE(TickAfter(0s));
    EXPECT_EQ(sink->requests.size(), 1u);

    settings->SetSchedulerEnabled(false);
    EXPECT_FALSE(timer->IsActive());
}
}
