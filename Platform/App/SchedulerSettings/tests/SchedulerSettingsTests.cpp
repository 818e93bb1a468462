#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::Testing;
using Bundle = SettingsBundle;

namespace
{
Rv::RecordTime Record(const QString& title, std::int64_t startMicroseconds, std::int64_t durationMicroseconds,
                      std::int32_t display, Rv::PowerAction action)
{
    Rv::RecordTime record;
    record.title = title;
    record.start = Time::IClock::time_point(Time::IClock::duration(startMicroseconds));
    record.duration = std::chrono::microseconds(durationMicroseconds);
    record.displayNumber = display;
    record.finishAction = action;
    return record;
}

std::vector<Rv::RecordTime> Schedule()
{
    return {Record("Morning \"show\"", 1717200000000000, 1800000000, -1, Rv::PowerActionNothing),
            Record("Evening", 1717243200123456, 60000000, 1, Rv::PowerActionTurnOff)};
}

std::vector<SettingCase> SchedulerCases()
{
    return {
        {"SchedulerEnabled",
         "Settings/Scheduler/SchedulerEnabled",
         false,
         [](Bundle& b) { return Text(b.scheduler->IsSchedulerEnabled()); },
         "false",
         [](Bundle& b) { b.scheduler->SetSchedulerEnabled(true); },
         "true",
         {"OnSchedulerEnabledChanged(true)"}},
        {"Schedule",
         "Settings/Scheduler/Schedule",
         false,
         [](Bundle& b) { return Text(b.scheduler->GetSchedule()); },
         "[]",
         [](Bundle& b) { b.scheduler->SetSchedule(Schedule()); },
         Text(Schedule()),
         {"OnScheduleTimeChanged(" + Text(Schedule()) + ")"}},
        {"DurationLimitEnabled",
         "Settings/Scheduler/DurationLimitEnabled",
         false,
         [](Bundle& b) { return Text(b.scheduler->IsDurationLimitEnabled()); },
         "false",
         [](Bundle& b) { b.scheduler->SetDurationLimitEnabled(true); },
         "true",
         {"OnDurationLimitEnabledChanged(true)"}},
        {"DurationLimit",
         "Settings/Scheduler/DurationLimit",
         false,
         [](Bundle& b) { return Text(b.scheduler->GetDurationLimit()); },
         "3600000000us",
         [](Bundle& b) { b.scheduler->SetDurationLimit(std::chrono::seconds(90)); },
         "90000000us",
         {"OnDurationLimitChanged(90000000us)"}},
    };
}

class SchedulerSettingRoundTrip : public ::testing::TestWithParam<SettingCase>
{
};

TEST_P(SchedulerSettingRoundTrip, DefaultChangeNotificationAndRestart)
{
    CheckRoundTrip(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EverySetting, SchedulerSettingRoundTrip, ::testing::ValuesIn(SchedulerCases()), CaseName);

TEST(RecordTime, EqualOnlyWhenAllFiveFieldsAreEqual)
{
    const Rv::RecordTime base = Schedule()[1];
    EXPECT_EQ(base, Schedule()[1]);
    auto changed = [&](auto change)
    {
        Rv::RecordTime other = base;
        change(other);
        return other != base;
    };
    EXPECT_TRUE(changed([](Rv::RecordTime& r) { r.title = "x"; }));
    EXPECT_TRUE(changed([](Rv::RecordTime& r) { r.start += std::chrono::microseconds(1); }));
    EXPECT_TRUE(changed([](Rv::RecordTime& r) { r.duration += std::chrono::microseconds(1); }));
    EXPECT_TRUE(changed([](Rv::RecordTime& r) { r.displayNumber = 0; }));
    EXPECT_TRUE(changed([](Rv::RecordTime& r) { r.finishAction = Rv::PowerActionSleep; }));
}

TEST(RecordTime, TheScheduleIsACompactJsonArray)
{
    EXPECT_EQ(Rv::ScheduleToJson({Record("A", 5, 6, -1, Rv::PowerActionSleep)}),
              R"([{"display":-1,"duration_us":6,"finish_action":1,"start_us":5,"title":"A"}])");
    std::vector<Rv::RecordTime> parsed;
    ASSERT_TRUE(Rv::ScheduleFromJson(Rv::ScheduleToJson(Schedule()), parsed));
    EXPECT_EQ(parsed, Schedule());
}

TEST(RecordTime, DamagedSchedulesAreRefusedWhole)
{
    for (const std::string text : {"", "{}", "[1]", R"([{"title":"A"}])",
                                   R"([{"title":"A","start_us":1.5,"duration_us":1,"display":0,"finish_action":0}])",
                                   R"([{"title":"A","start_us":"1","duration_us":1,"display":0,"finish_action":0}])"})
    {
        std::vector<Rv::RecordTime> parsed{Record("kept", 1, 1, 1, Rv::PowerActionNothing)};
        EXPECT_FALSE(Rv::ScheduleFromJson(text, parsed)) << text;
        EXPECT_EQ(parsed.size(), 1u) << "left untouched";
    }
}

TEST(SchedulerSettings, ADamagedStoredScheduleReadsEmptyAndIsLoggedOnce)
{
    LogCapture log;
    const SettingsStores stores;
    stores.application->SetString("Settings/Scheduler/Schedule", "[{broken");
    Rv::SchedulerSettings settings(stores.application);
    EXPECT_TRUE(settings.GetSchedule().empty());
    EXPECT_TRUE(settings.GetSchedule().empty());
    EXPECT_EQ(log.Count("Settings/Scheduler/Schedule"), 1);
}

TEST(SchedulerSettings, BothInterfacesReachTheOneObject)
{
    const SettingsStores stores;
    auto settings = std::make_shared<Rv::SchedulerSettings>(stores.application);
    std::shared_ptr<Rv::ICaptureSchedulerSettings> scheduler = settings;
    std::shared_ptr<const Rv::ICaptureDurationLimitSettings> limit = settings;
    scheduler->SetSchedulerEnabled(true);
    settings->SetDurationLimit(std::chrono::minutes(2));
    EXPECT_TRUE(settings->IsSchedulerEnabled());
    EXPECT_EQ(limit->GetDurationLimit(), std::chrono::minutes(2));
}
}
