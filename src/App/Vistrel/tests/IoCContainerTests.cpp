#include "Vistrel/IoCBuilder.h"
#include "Vistrel/TrackingStandBys.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/QA/CustomizationManager.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/Tracking/ChainTrackers.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using namespace Korvel;
using Rv::Service::AgentInformerController::IAgentInformerController;
using Rv::Service::ScreenPrompt::IScreenPromptManager;

std::string WriteFile(const std::string& name, const std::string& text)
{
    const std::string path = Lumetra::Testing::TemporaryHome() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(IoCContainer, EmptyContextBuildsACompleteContainer)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());

    const auto customization = container->resolve<App::ICustomizationManager>();
    ASSERT_NE(customization, nullptr);
    EXPECT_EQ(customization, container->resolve<App::ICustomizationManager>());
    EXPECT_EQ(customization->GetProductName(), "Lumetra");
    EXPECT_NE(container->resolve<App::ILinksManager>(), nullptr);
    EXPECT_NE(container->resolve<App::IPowerManager>(), nullptr);
    EXPECT_NE(container->resolve<Rv::ProductSettings>(), nullptr);
    EXPECT_NE(container->resolve<IAgentInformerController>(), nullptr);
    EXPECT_NE(container->resolve<Rv::Tracking::IStatisticsManager>(), nullptr);
}

TEST(IoCContainer, TestCustomizationGivesANewDecoratorPerResolutionWithTheFilesVersion)
{
    Rv::ContainerContext context;
    context.testCustomizationConfigPath = WriteFile("test-customization.ini", "[Customization]\nGetProductVersion=7.8.9\n");
    const auto container = Rv::CreateIoCContainer(context);

    const auto first = container->resolve<App::ICustomizationManager>();
    const auto second = container->resolve<App::ICustomizationManager>();
    EXPECT_NE(first, second);
    EXPECT_NE(std::dynamic_pointer_cast<QA::CustomizationManager>(first), nullptr);
    EXPECT_EQ(first->GetProductVersion(), Core::Version(7, 8, 9));
    EXPECT_EQ(first->GetProductName(), "Lumetra");
}

TEST(ServiceStandBys, ScreenPromptStandByIsSharedDisabledAndCallsBackAtOnce)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto prompt = container->resolve<IScreenPromptManager>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt, container->resolve<IScreenPromptManager>());
    EXPECT_FALSE(prompt->IsEnabled(IScreenPromptManager::BeforeSelection));

    int calls = 0;
    prompt->Show(IScreenPromptManager::BeforeSelection, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    prompt->Show(IScreenPromptManager::BeforeSelection, std::function<void()>());
    EXPECT_EQ(calls, 1);
}

class RealScreenPrompt : public IScreenPromptManager
{
public:
    bool IsEnabled(ScreenPromptType) const override { return true; }
    void Show(ScreenPromptType, const std::function<void()>&) override {}
    void Hide() override {}
};

class RealAgentInformer : public IAgentInformerController
{
public:
    void AddAgentAction(AgentAction) override {}
    void RemoveAgentAction(AgentAction) override {}
};

// A library's registration wins over the stand-by whether it comes before or after it.
TEST(ServiceStandBys, RealRegistrationsReplaceStandBysInEitherOrder)
{
    for (const bool realFirst : {true, false})
    {
        SCOPED_TRACE(realFirst ? "real registration first" : "stand-bys first");
        Hypodermic::ContainerBuilder builder;
        auto registerReal = [&builder] {
            builder.registerType<RealScreenPrompt>().as<IScreenPromptManager>();
            builder.registerType<RealAgentInformer>().as<IAgentInformerController>();
        };
        if (realFirst)
            registerReal();
        Rv::ConfigureServices(builder, Rv::ContainerContext());
        if (!realFirst)
            registerReal();
        const auto container = builder.build();
        EXPECT_NE(std::dynamic_pointer_cast<RealScreenPrompt>(container->resolve<IScreenPromptManager>()), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<RealAgentInformer>(container->resolve<IAgentInformerController>()), nullptr);
    }
}

TEST(TrackingRegistrations, StandBysServeAContainerWithoutTheChain)
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<Rv::Tracking::StubRvTracker>().as<Rv::Tracking::IRvTracker>().useIfNone();
    builder.registerType<Rv::Tracking::StubStatisticsManager>().as<Rv::Tracking::IStatisticsManager>().useIfNone();
    const auto container = builder.build();
    EXPECT_NE(std::dynamic_pointer_cast<Rv::Tracking::StubRvTracker>(container->resolve<Rv::Tracking::IRvTracker>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Rv::Tracking::StubStatisticsManager>(
                  container->resolve<Rv::Tracking::IStatisticsManager>()),
              nullptr);
}

TEST(TrackingRegistrations, TheChainReplacesTheStandBysAndIsOneWhileHeld)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto tracker = container->resolve<Rv::Tracking::IRvTracker>();
    EXPECT_NE(std::dynamic_pointer_cast<Rv::Tracking::AppCoreRvTracker>(tracker), nullptr);
    EXPECT_EQ(tracker, container->resolve<Rv::Tracking::IRvTracker>());
    EXPECT_EQ(std::dynamic_pointer_cast<Rv::Tracking::StubStatisticsManager>(
                  container->resolve<Rv::Tracking::IStatisticsManager>()),
              nullptr);
}

// The debug endpoint and the dump file follow the start-up values; the endpoints hear events
// only while the user allows statistics.
TEST(TrackingRegistrations, DisplayStatisticAndDumpFileFollowTheContextAndTheOptOut)
{
    Rv::ContainerContext context;
    context.displayStatistic = true;
    context.statisticDumpFilePath = Lumetra::Testing::TemporaryHome() + "/statistics.jsonl";
    std::filesystem::remove(context.statisticDumpFilePath.std_path());
    const auto container = Rv::CreateIoCContainer(context);
    const auto settings = container->resolve<Rv::ProductSettings>();
    const auto tracker = container->resolve<Rv::Tracking::IRvTracker>();

    Testing::LogCapture log;
    settings->SetAllowSendStatistics(false);
    tracker->Track(Rv::Tracking::Event("OptedOut", {}));
    EXPECT_EQ(log.Count("Statistic event: OptedOut"), 0);

    settings->SetAllowSendStatistics(true);
    tracker->Track(Rv::Tracking::Event("OptedIn", {{"k", "v"}}));
    EXPECT_EQ(log.Count("Statistic event: OptedIn {app_version="), 1);
    settings->SetAllowSendStatistics(false);

    std::ifstream dump(context.statisticDumpFilePath.std_path());
    std::string first, second;
    std::getline(dump, first);
    std::getline(dump, second);
    EXPECT_NE(first.find("\"OptedOut\""), std::string::npos);
    EXPECT_NE(second.find("\"OptedIn\""), std::string::npos);
    EXPECT_NE(second.find("\"session_id\""), std::string::npos);
}
}
