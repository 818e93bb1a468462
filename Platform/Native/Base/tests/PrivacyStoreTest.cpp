#include "Native/DockStandIn.h"
#include "Native/Privacy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>

#include <gtest/gtest.h>

using Native::PrivacyStore;

class PrivacyStoreTest : public testing::Test
{
protected:
    void TearDown() override { PrivacyStore::Instance().Reset(); }
};

TEST_F(PrivacyStoreTest, GrantedByDefaultAndAccessibilityFollowsTypeTwo)
{
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(Korvel::Util::IsPrivacyAccessGranted(Korvel::Util::PrivacyType(type)), 0);
    EXPECT_EQ(Korvel::Util::GetAXAPIAccessStatus(), 0);
    PrivacyStore::Instance().Set(Native::kPrivacyAccessibility, Native::kAccessNotDetermined);
    EXPECT_EQ(Korvel::Util::GetAXAPIAccessStatus(), 1);
    PrivacyStore::Instance().Set(Native::kPrivacyInputMonitoring, 1);
    EXPECT_EQ(Korvel::Util::GetIOHIDAccessStatus(), 1);
}

TEST_F(PrivacyStoreTest, RequestAnswersAtOnceAndScriptedReactionArrivesLater)
{
    auto& store = PrivacyStore::Instance();
    store.Set(Native::kPrivacyCamera, Native::kAccessNotDetermined);
    store.SetRequestReaction(Native::kPrivacyCamera, PrivacyStore::Reaction::Grant, 20);
    EXPECT_TRUE(Korvel::Util::RequestPrivacyAccess(Korvel::Util::PrivacyType(Native::kPrivacyCamera)));
    EXPECT_EQ(store.RequestCount(Native::kPrivacyCamera), 1);
    EXPECT_EQ(store.Status(Native::kPrivacyCamera), Native::kAccessNotDetermined);
    QElapsedTimer clock;
    clock.start();
    while (store.Status(Native::kPrivacyCamera) != 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(store.Status(Native::kPrivacyCamera), Native::kAccessGranted);
}

TEST_F(PrivacyStoreTest, OverridesFromText)
{
    PrivacyStore::Instance().ApplyOverrides("5=2, 4=1,bad,7=x");
    EXPECT_EQ(PrivacyStore::Instance().Status(5), 2);
    EXPECT_EQ(PrivacyStore::Instance().Status(4), 1);
    EXPECT_EQ(PrivacyStore::Instance().Status(7), 0);
}

TEST(DockStandIn, KeepsMenuAndDeliversClicks)
{
    auto& dock = Native::DockStandIn::Instance();
    {
        QMenu menu;
        dock.SetMenu(&menu);
        EXPECT_EQ(dock.InstalledMenu(), &menu);
    }
    EXPECT_EQ(dock.InstalledMenu(), nullptr);
    int clicks = 0;
    const int id = dock.AddClickHandler([&] { ++clicks; });
    dock.Click();
    dock.RemoveClickHandler(id);
    dock.Click();
    EXPECT_EQ(clicks, 1);
}
