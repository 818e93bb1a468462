#include "UtilApp/AutoLauncherApp.h"
#include "UtilApp/PriorityAutoLauncherLogicAppStore.h"

#include "Korvel/Util/XdgAutoLauncher.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Korvel;

TEST(AutoLauncherAppTest, ContextCarriesTheIdTheExecutableAndTheTrayArgument)
{
    const auto context = Util::MakeAutoLaunchContext("korvel", "lumetra", Core::Version(3, 1, -1, 7),
                                                     "com.korvel.lumetra", "/opt/lumetra/Lumetra");
    EXPECT_EQ(context.appId.GetId(), "com.korvel.lumetra");
    EXPECT_EQ(context.appId.GetVersion(), Core::Version(3, 1, 0, 7));
    EXPECT_EQ(context.executablePath, "/opt/lumetra/Lumetra");
    EXPECT_EQ(context.arguments, QStringList{"--hideAppToTrayOnStart=true"});

    const auto unchanged = Util::MakeAutoLaunchContext("korvel", "lumetra", Core::Version(3, 1, 2), "", "/x");
    EXPECT_EQ(unchanged.appId.GetVersion(), Core::Version(3, 1, 2));
    EXPECT_EQ(Util::g_productNamePriority.at("lumetra"), 0);
    EXPECT_EQ(Util::g_productNamePriority.at("pellora"), 2);
}

TEST(AutoLauncherAppTest, ForwardsToTheLogicOverTheXdgLauncher)
{
    auto launcher = std::make_shared<Util::XdgAutoLauncher>();
    const auto context = Util::MakeAutoLaunchContext("korvel", "lumetra", Core::Version(1, 0), "com.korvel.lumetra",
                                                     "/opt/lumetra/Lumetra");
    ASSERT_TRUE(launcher->Add("com.korvel.lumetra", "/elsewhere/Lumetra", {}));
    Util::AutoLauncherApp app(
        std::make_unique<App::PriorityAutoLauncherLogic>(launcher, context, Util::g_productNamePriority));

    EXPECT_TRUE(app.IsInStartup()); // what the platform reports before any AddToStartup
    EXPECT_TRUE(app.RemoveFromStartup());
    EXPECT_FALSE(app.IsInStartup());
    EXPECT_TRUE(app.AddToStartup());
    QFile entry(launcher->EntryPath("com.korvel.lumetra"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/opt/lumetra/Lumetra\" --hideAppToTrayOnStart=true\n"));
    EXPECT_TRUE(app.RemoveFromStartup());
}

TEST(AutoLauncherAppTest, InstanceNeedsTheApplicationObject)
{
    // The test program's QApplication is not the product's application object.
    EXPECT_THROW(Util::AutoLauncherApp::Instance(), std::runtime_error);
    EXPECT_THROW(Util::AutoLauncherApp::Instance(), std::runtime_error);
}

TEST(PriorityAutoLauncherLogicAppStoreTest, RegistersTheRunningProgramUnderTheId)
{
    auto launcher = std::make_shared<Util::XdgAutoLauncher>();
    App::PriorityAutoLauncherLogicAppStore store(launcher, "com.korvel.store");
    EXPECT_FALSE(store.IsInStartup());
    EXPECT_TRUE(store.AddToStartup());
    EXPECT_TRUE(store.IsInStartup());
    EXPECT_TRUE(store.RemoveFromStartup());
    EXPECT_FALSE(store.IsInStartup());

    EXPECT_THROW(App::PriorityAutoLauncherLogicAppStore(nullptr, "x"), std::logic_error);
}
