#include "Korvel/Core/Statistics.h"

#include <gtest/gtest.h>

using Korvel::Core::GetRootItem;
using Korvel::Core::MakeStatistics;
using Korvel::Core::PerformanceTimer;

TEST(Statistics, NodeCarriesTimeAndCountUnderItsName)
{
    Korvel::Core::Property root = GetRootItem();
    root.Add(MakeStatistics("GetStatistic", 12, 3));

    EXPECT_EQ(root.GetName(), "statistics");
    ASSERT_EQ(root.Count(), 1u);
    EXPECT_EQ(root[0].GetName(), "GetStatistic");
    EXPECT_EQ(root[0]["time"].GetInt64(), 12);
    EXPECT_EQ(root[0]["count"].GetInt64(), 3);
}

TEST(Statistics, TimerCountsOnlyStartedRuns)
{
    PerformanceTimer timer;
    timer.Stop();
    EXPECT_EQ(timer.GetCount(), 0u);
    timer.Start();
    timer.Stop();
    timer.Stop();
    EXPECT_EQ(timer.GetCount(), 1u);
    EXPECT_GE(timer.GetTotalMicroseconds(), 0);
}
