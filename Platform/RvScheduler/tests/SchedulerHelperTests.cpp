/*
 * Checks which records SchedulerHelper accepts, where it places them and how it finds them again,
 * then how a QDateTime becomes a time point. The helper shares the fixture's fake clock, which
 * these tests never advance, so offsets in minutes from now stay exact throughout.
 */
#include "SchedulerFakes.h"

#include "Korvel/Rv/Scheduler/QDateTimeToTimePoint.h"
#include "Korvel/Rv/Scheduler/SchedulerHelper.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace std::chrono_literals;

class SchedulerHelperTest : public testing::Test
{
protected:
    Rv::RecordTime Record(const QString& title, std::chrono::minutes fromNow, std::chrono::minutes duration = 30min)
    {
        return Testing::RecordFrom(*clock, title, fromNow, duration);
    }

    std::shared_ptr<Testing::FakeSystemClock> clock = std::make_shared<Testing::FakeSystemClock>();
    // Declared after the clock because members are initialized in order and this one copies the
    // pointer.
    Rv::SchedulerHelper helper{clock};
};

// The list holds "Held" from +60 to +90 minutes; each candidate is added to it alone.
TEST_F(SchedulerHelperTest, AcceptsOnlyRecordsThatCanRun)
{
    struct Case
    {
        const char* what;
        Rv::RecordTime candidate;
        // The index AddRecord should return: 0 ahead of "Held", 1 behind it, -1 when refused.
        int position;
    };
    const Case cases[] = {
        {"empty title", Record("", 180min), -1},
        {"blank title", Record("   ", 180min), -1},
        {"duplicate title", Record("Held", 180min), -1},
        {"title differing in case", Record("held", 180min), 1},
        {"start in the past", Record("Past", -1min), -1},
        {"start now", Record("Now", 0min), 0},
        {"inside the held record", Record("Inside", 70min, 5min), -1},
        {"covering the held record", Record("Covering", 50min, 60min), -1},
        {"ending as the held one starts", Record("Before", 30min), 0},
        {"starting as the held one ends", Record("After", 90min), 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        helper.ClearSchedule();
        // Asserted, because without "Held" in the list the candidate's result would prove nothing.
        ASSERT_EQ(helper.AddRecord(Record("Held", 60min)), 0);
        EXPECT_EQ(helper.AddRecord(test.candidate), test.position);
        EXPECT_EQ(helper.GetRecordCount(), test.position < 0 ? 1u : 2u);
    }
}

TEST_F(SchedulerHelperTest, KeepsRecordsInOrderOfStartAndRemovesByTitle)
{
    // Each index is the place at the time of adding: "First" goes in front of "Third" at 0, then
    // "Second" lands between them at 1.
    EXPECT_EQ(helper.AddRecord(Record("Third", 300min)), 0);
    EXPECT_EQ(helper.AddRecord(Record("First", 60min)), 0);
    EXPECT_EQ(helper.AddRecord(Record("Second", 120min)), 1);
    std::vector<QString> titles;
    for (const Rv::RecordTime& record : helper.GetPreparedSchedule())
        titles.push_back(record.title);
    EXPECT_EQ(titles, (std::vector<QString>{"First", "Second", "Third"}));
    EXPECT_TRUE(helper.DoesTitleAlreadyExists("Second"));
    // The probe runs from 130 to 160 and meets "Second", which runs from 120 to 150. Its empty
    // title does not matter, as only times are compared.
    EXPECT_TRUE(helper.DoesCaptureTimeIntersected(Record("", 130min)));

    // Titles are matched with case, so this removes nothing.
    helper.RemoveRecord("second");
    EXPECT_EQ(helper.GetRecordCount(), 3u);
    helper.RemoveRecord("Second");
    EXPECT_EQ(helper.GetRecordCount(), 2u);
    EXPECT_FALSE(helper.DoesTitleAlreadyExists("Second"));
    // What remains runs from 60 to 90 and from 300 to 330, clear of the probe.
    EXPECT_FALSE(helper.DoesCaptureTimeIntersected(Record("", 130min)));
}

TEST(QDateTimeToTimePoint, GivesWholeSecondsSinceTheEpoch)
{
    // The last 789 ms are to be cut off, not rounded up to the next second.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1700000000789LL);
    EXPECT_EQ(Rv::QDateTimeToTimePoint(moment).time_since_epoch(), std::chrono::seconds(1700000000));
    // An invalid date gives the epoch itself.
    EXPECT_EQ(Rv::QDateTimeToTimePoint(QDateTime()).time_since_epoch().count(), 0);
}
}
