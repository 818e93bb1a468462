// The application controllers as the container hands them out, with the program's own
// application object running (the adapters read it).

#include "Vistrel/IoCBuilder.h"

#include "FS/IFileManager.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/Rv/Application.h"
#include "Korvel/Rv/IIsFirstLaunch.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

QApplication* LumetraCreateTestApplication(int& argc, char** argv)
{
    return new Korvel::Rv::Application(argc, argv);
}

namespace
{
using namespace Korvel;

App::Application& RunningApplication()
{
    return *App::Application::Instance();
}

// The user id a power manager counts for, as it names it when asked to allow sleep it never
// prevented.
std::vector<std::string> UsersNamedBy(const std::vector<std::shared_ptr<App::IPowerManager>>& managers)
{
    Testing::LogCapture log;
    for (const auto& manager : managers)
        manager->AllowSleep();
    return log.Texts(google::GLOG_ERROR);
}

// The user count is the process's: a child process of its own starts it from nothing.
void ResolvePowerManagersAndExitWithTheirUsers()
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const std::vector<std::shared_ptr<App::IPowerManager>> managers = {container->resolve<App::IPowerManager>(),
                                                                       container->resolve<App::IPowerManager>()};
    const std::vector<std::string> lines = UsersNamedBy(managers);
    const bool named = lines.size() == 2 && lines[0].find("for user 1") != std::string::npos &&
                       lines[1].find("for user 2") != std::string::npos;
    ::_exit(named ? 0 : 1);
}
}

TEST(ApplicationControllerRegistrations, EachPowerManagerResolutionIsTheNextUser)
{
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(ResolvePowerManagersAndExitWithTheirUsers(), ::testing::ExitedWithCode(0), "")
        << "the first resolution counts for the user \"1\", the second for \"2\"";
}

TEST(ApplicationControllerRegistrations, AdaptersGiveWhatTheRunningApplicationSays)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto sessionId = container->resolve<Rv::ISessionId>();
    const auto firstLaunch = container->resolve<Rv::IIsFirstLaunch>();
    ASSERT_NE(sessionId, nullptr);
    ASSERT_NE(firstLaunch, nullptr);

    EXPECT_FALSE(sessionId->SessionId().empty());
    EXPECT_EQ(sessionId->SessionId(), RunningApplication().SessionId());
    EXPECT_EQ(firstLaunch->IsFirstLaunch(), RunningApplication().IsFirstLaunch());
    // One of each per container.
    EXPECT_EQ(container->resolve<Rv::ISessionId>(), sessionId);
    EXPECT_EQ(container->resolve<Rv::IIsFirstLaunch>(), firstLaunch);
    const auto other = Rv::CreateIoCContainer(Rv::ContainerContext());
    EXPECT_NE(other->resolve<Rv::ISessionId>(), sessionId);
}

TEST(ApplicationControllerRegistrations, EveryFileManagerResolutionIsANewOne)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto first = container->resolve<Rv::IFileManager>();
    const auto second = container->resolve<Rv::IFileManager>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}
