#include "Korvel/App/CustomizationManager.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Rv/Tracking/ChainTrackers.h"
#include "Korvel/Rv/Tracking/ForwardRvTracker.h"
#include "Korvel/Rv/Tracking/LoadConfigFromQrc.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using namespace Korvel;
using Rv::Tracking::Event;

class RecordingEndpoint : public Rv::Tracking::IRvTrackingEndpoint
{
public:
    void Track(const Event& event) override { events.push_back(event); }
    std::vector<Event> events;
};

class FixedSession : public Rv::ISessionId
{
public:
    std::string SessionId() const override { return "session-1"; }
};

// Product settings as the forward tracker asks them.
struct StatisticsChoice
{
    bool IsAllowSendStatistics() const { return allowed; }
    bool allowed = true;
};

TEST(ForwardTracker, AddsTheSessionDumpsAndSendsOnlyWhenAllowed)
{
    const std::string dump = Lumetra::Testing::TemporaryHome() + "/forward.jsonl";
    std::filesystem::remove(dump);
    auto endpoint = std::make_shared<RecordingEndpoint>();
    auto choice = std::make_shared<StatisticsChoice>();
    Rv::Tracking::ForwardRvTracker tracker(std::make_shared<App::CustomizationManager>("none.ini"), choice,
                                           std::make_shared<FixedSession>(), dump, {endpoint});

    tracker.Track(Event("Sent", {{"a", "1"}}));
    choice->allowed = false;
    tracker.Track(Event("Kept", {}));

    ASSERT_EQ(endpoint->events.size(), 1u);
    EXPECT_EQ(endpoint->events[0].GetParameters(),
              (std::map<std::string, std::string>{{"a", "1"}, {"session_id", "session-1"}}));
    std::ifstream lines(dump);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, R"({"name":"Sent","parameters":{"a":"1","session_id":"session-1"}})");
    EXPECT_EQ(second, R"({"name":"Kept","parameters":{"session_id":"session-1"}})");
}

TEST(ForwardTracker, AProductWithStatisticsDisabledSendsNothing)
{
    const std::string folder = Lumetra::Testing::TemporaryHome() + "/no-statistics";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/VistrelCustom.ini") << "[Customization]\nIsStatisticsDisabled=true\n";
    setenv("KORVEL_RESOURCES_DIR", folder.c_str(), 1);
    auto customization = std::make_shared<App::CustomizationManager>("VistrelCustom.ini");
    unsetenv("KORVEL_RESOURCES_DIR");

    auto endpoint = std::make_shared<RecordingEndpoint>();
    Rv::Tracking::ForwardRvTracker tracker(customization, std::make_shared<StatisticsChoice>(), nullptr, {},
                                           {endpoint});
    tracker.Track(Event("Any", {}));
    EXPECT_TRUE(endpoint->events.empty());
}

TEST(ChainTrackers, FilterDropsAggregatorCoalescesAppCoreAddsTheVersion)
{
    auto endpoint = std::make_shared<RecordingEndpoint>();
    auto aggregator = std::make_shared<Rv::Tracking::AggregatorRvTracker>(endpoint);
    aggregator->SetConfig(R"(<aggregator><aggregate name="Tick" seconds="60"/></aggregator>)");
    auto filter = std::make_shared<Rv::Tracking::FilterRvTracker>(aggregator);
    filter->SetConfig(R"(<filter><drop name="Noise"/></filter>)");
    Rv::Tracking::AppCoreRvTracker head(filter);

    for (const char* name : {"Tick", "Noise", "Tick", "Other"})
        head.Track(Event(name, {}));

    ASSERT_EQ(endpoint->events.size(), 2u);
    EXPECT_EQ(endpoint->events[0].GetName(), "Tick");
    EXPECT_EQ(endpoint->events[1].GetName(), "Other");
    EXPECT_EQ(endpoint->events[1].GetParameters().count("app_version"), 1u);
}

TEST(ChainTrackers, ShippedConfigurationsAreReadableAndPassEverything)
{
    for (const char* path : {"qrc:/Rv/Tracking/AggregatorConfig.xml", "qrc:/Rv/Tracking/FilterConfig.xml",
                             "qrc:/Rv/Tracking/Config.xml"})
        EXPECT_FALSE(Rv::Tracking::LoadConfigFromQrc(path).empty()) << path;
    EXPECT_EQ(Rv::Tracking::LoadConfigFromQrc("qrc:/Rv/Tracking/Missing.xml"), "");

    auto endpoint = std::make_shared<RecordingEndpoint>();
    Rv::Tracking::FilterRvTracker filter(endpoint);
    filter.SetConfig(Rv::Tracking::LoadConfigFromQrc("qrc:/Rv/Tracking/FilterConfig.xml"));
    filter.Track(Event("Any", {}));
    EXPECT_EQ(endpoint->events.size(), 1u);
}

TEST(DebugTracker, WritesEachEventToTheLog)
{
    Testing::LogCapture log;
    Rv::Tracking::DebugRvTracker().Track(Event("Shown", {{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(log.Count("Statistic event: Shown {a=1,b=2}"), 1);
}
}
