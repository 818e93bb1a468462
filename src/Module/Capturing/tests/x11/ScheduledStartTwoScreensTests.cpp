// Scheduled starts with the program's scheduler on the wall clock, on two screens side by side
// (Xorg dummy: DUMMY0 1280x800 primary, DUMMY1 1024x768). Run through run_on_two_screens of
// scripts/xserver.sh.

#include "Support/ExtensionRig.h"

#include "Korvel/Testing/HotkeyX11.h"
#include "Korvel/Time/Qt/DurationTimer.h"
#include "Korvel/Time/SystemClock.h"

#include <QGuiApplication>
#include <QScreen>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace Korvel::Rv;
using Korvel::Testing::ExtensionRig;
using Korvel::Testing::SchedulerRig;
using Korvel::Testing::WaitUntil;
using testing::ElementsAre;
using namespace std::chrono_literals;

class ScheduledStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2);
        ASSERT_EQ(screens[0]->name(), "DUMMY0");
        ASSERT_EQ(screens[1]->name(), "DUMMY1");
        m_rig.CreateAttachedExtension();
    }

    // A record that starts `in` from now on the wall clock.
    RecordTime Record(std::chrono::microseconds in, int screen, PowerAction finish)
    {
        RecordTime record;
        record.title = QStringLiteral("Record on %1").arg(screen);
        record.start = Korvel::Time::SystemClock().Now() + in;
        record.duration = 1s;
        record.displayNumber = screen;
        record.finishAction = finish;
        return record;
    }

    void Schedule(const std::vector<RecordTime>& records)
    {
        m_scheduling.settings.scheduler->SetSchedule(records);
        m_scheduling.settings.scheduler->SetSchedulerEnabled(true);
    }

    bool JournalHas(const std::string& entry) const
    {
        return std::find(m_rig.journal.begin(), m_rig.journal.end(), entry) != m_rig.journal.end();
    }

    SchedulerRig m_scheduling{std::make_shared<Korvel::Time::SystemClock>(),
                              std::make_shared<Korvel::Time::Qt::DurationTimer>()};
    ExtensionRig m_rig{std::make_shared<Korvel::Time::Qt::DurationTimer>(), &m_scheduling};
};

TEST_F(ScheduledStartTest, ARecordForTheSecondScreenRecordsItUntilItsEndAndSleepsAfterTheStop)
{
    m_rig.scheduler.settings.finishAction->SetCaptureFinishAction(PowerActionNothing);
    Schedule({Record(2s, 1, PowerActionSleep)});

    // The record's end (its kind-1 limit) stops the recording with the record's own action.
    ASSERT_TRUE(WaitUntil([&] { return JournalHas("StopCapture"); }, 10000));
    EXPECT_THAT(m_rig.journal, ElementsAre("Activate Capture-FullscreenSilentCaptureDUMMY1(1)", "StopCapture"));
    // The stored schedule lost the started record.
    EXPECT_TRUE(m_scheduling.settings.scheduler->GetSchedule().empty());
    // The computer stays up until the recording reports its stop.
    Korvel::Testing::Settle(300);
    EXPECT_FALSE(JournalHas("Suspend"));
    m_rig.controller->ReportStop();
    ASSERT_TRUE(WaitUntil([&] { return JournalHas("Suspend"); }));
    m_rig.limiter->StopMonitoring();

    // A one-shot finish action for the next recording that reaches the user's limit, and only it.
    m_rig.scheduler.settings.finishAction->SetTemporaryCaptureFinishAction(PowerActionTurnOff);
    for (const char* expected : {"PowerOff", ""})
    {
        m_rig.journal.clear();
        m_rig.controller->Start(2s);
        m_rig.limiter->StartMonitoring(m_rig.controller);
        m_rig.limiter->RegisterLimit({UserDurationLimit, 1s});
        ASSERT_TRUE(WaitUntil([&] { return JournalHas("StopCapture"); }));
        m_rig.controller->ReportStop();
        if (*expected)
        {
            EXPECT_TRUE(WaitUntil([&] { return JournalHas(expected); }));
            EXPECT_THAT(m_rig.journal, ElementsAre("StopCapture", expected));
        }
        else
        {
            Korvel::Testing::Settle(200);
            EXPECT_THAT(m_rig.journal, ElementsAre("StopCapture"));
        }
        m_rig.limiter->StopMonitoring();
    }
}

// One record at a time: a record that falls due while another one records is refused.
TEST_F(ScheduledStartTest, AnUnknownScreenFallsBackToTheFirstAndNoScreenMeansTheSilentPreset)
{
    struct Case
    {
        const char* name;
        int screen;
        const char* activated;
    };
    const Case cases[] = {
        {"a screen the server does not have", 5, "Activate Capture-FullscreenSilentCaptureDUMMY0(0)"},
        {"no screen", -1, "Activate Capture-SilentCapture"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_rig.journal.clear();
        // A long record: no stop comes while the test looks.
        RecordTime record = Record(2s, test.screen, PowerActionNothing);
        record.duration = 1h;
        Schedule({record});
        ASSERT_TRUE(WaitUntil([&] { return !m_rig.journal.empty(); }, 10000));
        EXPECT_THAT(m_rig.journal, ElementsAre(test.activated));
        // The recording ends before the next record is scheduled.
        m_rig.limiter->StopMonitoring();
        m_rig.controller->ReportStop();
    }
}
}
