/*
 * Drives the scheduler through the life of a record: a warning a minute ahead, the start, and
 * removal from both the live and the stored schedule. Tests store settings first, then build the
 * scheduler, then move the fake clock and fire the fake timer, so nothing depends on real time.
 * Results are read from the observer, the gateway, the power counter and the log. Further tests
 * cover late records, open dialogs, a recording already running, switching off and destruction.
 */
#include "SchedulerFakes.h"

#include "Korvel/Rv/Scheduler/Scheduler.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UserSettings/UiSettings.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace std::chrono_literals;

class RecordingObserver : public Rv::ISchedulerObserver
{
public:
    void OnCaptureStartByScheduler(const Rv::RecordTime& record) override
    {
        started.push_back(record.title);
        // The size is taken during the callback, which shows whether the record had already left
        // the schedule when its start was announced.
        if (scheduler)
            scheduleSeenAtStart = scheduler->GetSchedule().size();
    }

    std::vector<QString> started;
    // Not owned; MakeScheduler sets it, and it is valid only as long as that scheduler lives.
    Rv::IScheduler* scheduler = nullptr;
    std::size_t scheduleSeenAtStart = 0;
};

// Hands every change of the stored flag and schedule back to the scheduler, as the recording
// module's scheduling extension does.
class ForwardingExtension : public Rv::ICaptureSchedulerSettingsObserver
{
public:
    ForwardingExtension(Rv::ICaptureSchedulerSettings& settings, Rv::IScheduler& scheduler)
        : m_settings(settings)
        , m_scheduler(scheduler)
    {
        m_settings.RegisterEventHandler(this);
    }
    // The settings hold a plain pointer to this object, so it must sign off before it goes.
    ~ForwardingExtension() override { m_settings.UnregisterEventHandler(this); }

    void OnSchedulerEnabledChanged(bool enabled) override { m_scheduler.SetEnabled(enabled); }
    void OnScheduleTimeChanged(const std::vector<Rv::RecordTime>& schedule) override
    {
        // The scheduler's own removal of a started record also changes the stored schedule, so
        // these calls can be the echo of its own work. It must take the same list and flag again
        // without repeating a warning or a start.
        m_scheduler.SetSchedule(schedule);
        m_scheduler.SetEnabled(m_settings.IsSchedulerEnabled());
    }

private:
    Rv::ICaptureSchedulerSettings& m_settings;
    Rv::IScheduler& m_scheduler;
};

class SchedulerTest : public testing::Test
{
protected:
    Rv::RecordTime Record(const QString& title, std::chrono::seconds fromNow)
    {
        return Testing::RecordFrom(*clock, title, fromNow, 10min);
    }

    void Store(bool enabled, const std::vector<Rv::RecordTime>& schedule)
    {
        // The tests call this before MakeScheduler, so the scheduler finds the flag and the list
        // already stored when it is built.
        settings->SetSchedulerEnabled(enabled);
        settings->SetSchedule(schedule);
    }

    std::unique_ptr<Rv::Scheduler> MakeScheduler()
    {
        auto scheduler = std::make_unique<Rv::Scheduler>(settings, std::make_shared<Rv::UiSettings>(stores.application),
                                                         gateway, power, clock, timer);
        // The observer is a fixture member and the scheduler a local of the test, so the observer
        // outlives it.
        scheduler->RegisterEventHandler(&observer);
        observer.scheduler = scheduler.get();
        return scheduler;
    }

    // One tick of the scheduler `after` from now.
    bool TickAfter(std::chrono::microseconds after)
    {
        // The clock moves before the timer fires, so the tick judges records by the new time. The
        // result is that of Fire, which the tests expect to be false while the scheduler is
        // disabled.
        clock->Advance(after);
        return timer->Fire();
    }

    static std::vector<QString> Titles(const std::vector<Rv::RecordTime>& schedule)
    {
        std::vector<QString> titles;
        for (const Rv::RecordTime& record : schedule)
            titles.push_back(record.title);
        return titles;
    }

    Testing::SettingsStores stores;
    std::shared_ptr<Rv::SchedulerSettings> settings = std::make_shared<Rv::SchedulerSettings>(stores.application);
    std::shared_ptr<Testing::RecordingGateway> gateway = std::make_shared<Testing::RecordingGateway>();
    std::shared_ptr<Testing::CountingPowerManager> power = std::make_shared<Testing::CountingPowerManager>();
    std::shared_ptr<Testing::FakeSystemClock> clock = std::make_shared<Testing::FakeSystemClock>();
    std::shared_ptr<Testing::FakeTimer> timer = std::make_shared<Testing::FakeTimer>();
    RecordingObserver observer;
};

// The whole road of one record, with the stored schedule handed back on every change.
TEST_F(SchedulerTest, WarnsAMinuteAheadThenStartsOnceAndForgetsTheRecord)
{
    // Stored out of order on purpose: the scheduler is expected to list the records by start.
    Store(true, {Record("Later", 3600s), Record("Soon", 120s)});
    const auto scheduler = MakeScheduler();
    ForwardingExtension extension(*settings, *scheduler);
    EXPECT_EQ(Titles(scheduler->GetSchedule()), (std::vector<QString>{"Soon", "Later"}));

    // At 59 s "Soon" is 61 s away, so no warning yet; the next tick leaves exactly 60 s and posts
    // it.
    EXPECT_TRUE(TickAfter(59s));
    EXPECT_TRUE(gateway->posted.empty());

    EXPECT_TRUE(TickAfter(1s));
    ASSERT_EQ(gateway->posted, std::vector<std::string>{"RECORD_SCHEDULE"});
    EXPECT_EQ(gateway->parameters[0].at("title"), "Soon");
    EXPECT_TRUE(power->IsAwake());

    // Handing the same schedule back warns nobody again.
    scheduler->SetSchedule(scheduler->GetSchedule());
    EXPECT_TRUE(TickAfter(30s));
    EXPECT_EQ(gateway->posted.size(), 1u);
    EXPECT_TRUE(observer.started.empty());

    // The ticks now add up to 59 + 1 + 30 + 30 = 120 s, the start of "Soon".
    EXPECT_TRUE(TickAfter(30s));
    EXPECT_EQ(observer.started, std::vector<QString>{"Soon"});
    // Only "Later" was left when the observer was called, so the record is removed before its
    // start is announced.
    EXPECT_EQ(observer.scheduleSeenAtStart, 1u);
    EXPECT_EQ(Titles(scheduler->GetSchedule()), std::vector<QString>{"Later"});
    EXPECT_EQ(Titles(settings->GetSchedule()), std::vector<QString>{"Later"});
    EXPECT_FALSE(power->IsAwake());
    // Sleep was prevented once for the whole warning minute, not again on each tick.
    EXPECT_EQ(power->prevents, 1);

    EXPECT_TRUE(TickAfter(1s));
    EXPECT_EQ(observer.started.size(), 1u);
    EXPECT_EQ(gateway->posted.size(), 1u);
}

// Up to a minute late a record still starts; later than that it is dropped unstarted.
TEST_F(SchedulerTest, RecordsLongPastAreDroppedLateOnesStillStart)
{
    // One second beyond the grace minute, while "Late" at 30 s is well within it.
    const Rv::RecordTime missed = Record("Missed", -61s);
    Store(true, {missed, Record("Late", -30s), Record("Future", 3600s)});
    const auto scheduler = MakeScheduler();

    EXPECT_TRUE(TickAfter(0s));
    EXPECT_EQ(observer.started, std::vector<QString>{"Late"});
    EXPECT_EQ(Titles(scheduler->GetSchedule()), std::vector<QString>{"Future"});
    EXPECT_EQ(Titles(settings->GetSchedule()), std::vector<QString>{"Future"});
    // A record that is already late starts without a warning.
    EXPECT_TRUE(gateway->posted.empty());
}

// A record that falls due while the user answers a box waits for the box to close and then
// starts; one whose wait outlasts the grace minute is dropped as missed.
TEST_F(SchedulerTest, ARecordDueUnderAnOpenBoxStartsOnceTheBoxIsAnsweredOrIsMissedAfterTheGrace)
{
    Store(true, {Record("Quick answer", 10s), Record("Slow answer", 3600s)});
    const auto scheduler = MakeScheduler();
    Testing::LogCapture log;

    QMessageBox box(QMessageBox::Question, "Lumetra", "Close the project?", QMessageBox::Yes | QMessageBox::No);
    // exec blocks in its own event loop, so the ticks have to be queued beforehand; this runs once
    // the box is open.
    QTimer::singleShot(0, &box, [&] {
        EXPECT_TRUE(TickAfter(10s));
        EXPECT_TRUE(TickAfter(1s));
        EXPECT_TRUE(observer.started.empty()) << "nothing starts beneath the box";
        box.done(QMessageBox::No);
    });
    box.exec();
    // Two ticks found the record waiting, but the log mentions it once.
    EXPECT_EQ(log.Count("\"Quick answer\" waits until the open dialog or menu is closed"), 1);
    // The clock now stands at 12 s, so the record is 2 s late and still within the grace minute.
    EXPECT_TRUE(TickAfter(1s));
    EXPECT_EQ(observer.started, std::vector<QString>{"Quick answer"});

    // Brings the clock from 12 s to 3600 s, the moment "Slow answer" is due, without firing a tick
    // on the way.
    clock->Advance(3600s - 12s);
    QMessageBox slow(QMessageBox::Question, "Lumetra", "Close the project?", QMessageBox::Yes | QMessageBox::No);
    QTimer::singleShot(0, &slow, [&] {
        EXPECT_TRUE(TickAfter(1s));
        // The record is 1 s late at the first tick and waits; at this one it is 62 s late and past
        // the grace.
        EXPECT_TRUE(TickAfter(61s));
        slow.done(QMessageBox::No);
    });
    slow.exec();
    EXPECT_EQ(observer.started.size(), 1u);
    // No tick follows the closing of the box, so the record was dropped while the box was still
    // open.
    EXPECT_TRUE(scheduler->GetSchedule().empty());
    EXPECT_EQ(log.Count("\"Slow answer\" was missed and is dropped"), 1);
}

// The recording module reports its recordings. A record that falls due during one is still
// handed on (its observers refuse or start it), and the log tells why it may not have run.
TEST_F(SchedulerTest, ARecordDueDuringARecordingIsHandedOnAndLogged)
{
    // These ten-minute records overlap, which SchedulerHelper::AddRecord would refuse; storing
    // them directly lets both fall due within one test.
    Store(true, {Record("During", 10s), Record("After", 20s)});
    const auto scheduler = MakeScheduler();
    Testing::LogCapture log;
    EXPECT_FALSE(scheduler->IsRecordingUnderWay());

    scheduler->OnRecordingStarted();
    EXPECT_TRUE(scheduler->IsRecordingUnderWay());
    EXPECT_TRUE(TickAfter(10s));
    EXPECT_EQ(observer.started, std::vector<QString>{"During"});
    EXPECT_EQ(log.Count("\"During\" falls due while another recording is under way"), 1);

    scheduler->OnRecordingEnded();
    // "During" was handed to the observer, yet the state follows only the two reports: handing a
    // record on does not itself count as a recording.
    EXPECT_FALSE(scheduler->IsRecordingUnderWay());
    EXPECT_TRUE(TickAfter(10s));
    EXPECT_EQ(observer.started, (std::vector<QString>{"During", "After"}));
    EXPECT_EQ(log.Count("\"After\" falls due"), 0);
}

TEST_F(SchedulerTest, DisabledItFiresNothing)
{
    Store(false, {Record("Soon", 30s)});
    const auto scheduler = MakeScheduler();
    EXPECT_FALSE(scheduler->IsEnabled());
    EXPECT_FALSE(TickAfter(60s));

    scheduler->SetEnabled(true);
    // The disabled tick still moved the clock, leaving the record 30 s in the past. Turning it
    // back puts the start 30 s ahead again, so that the next tick warns instead of starting it
    // late.
    clock->now -= 60s;
    EXPECT_TRUE(TickAfter(0s));
    EXPECT_EQ(gateway->posted.size(), 1u);
    EXPECT_TRUE(power->IsAwake());

    // Switched off inside the warning minute: the computer may sleep, nothing starts.
    scheduler->SetEnabled(false);
    EXPECT_FALSE(power->IsAwake());
    EXPECT_FALSE(TickAfter(60s));
    EXPECT_TRUE(observer.started.empty());
    // Being switched off removes nothing: the record stays stored although its start has passed.
    EXPECT_EQ(Titles(settings->GetSchedule()), std::vector<QString>{"Soon"});
}

TEST_F(SchedulerTest, ReleasingTheSchedulerLetsTheComputerSleep)
{
    Store(true, {Record("Soon", 30s)});
    auto scheduler = MakeScheduler();
    // With 29 s to go the record is inside the warning minute, so the computer is being kept awake
    // when the scheduler is destroyed.
    EXPECT_TRUE(TickAfter(1s));
    EXPECT_TRUE(power->IsAwake());
    // The fixture shares ownership of the power manager and the timer, so both can still be
    // examined after the scheduler is gone.
    scheduler.reset();
    EXPECT_FALSE(power->IsAwake());
    EXPECT_FALSE(timer->IsActive());
}
}
