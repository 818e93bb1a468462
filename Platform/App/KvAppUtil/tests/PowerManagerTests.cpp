/*
 * Checks the sleep counting without D-Bus. A RecordingBackend is installed for each test and notes
 * which inhibitors are taken and released, while calls go in through per-user views of a
 * MultiUserPowerManager. Its handles start at 1, so a released list of {1} means that the first
 * inhibitor was given back.
 */
#include "Korvel/App/IPowerBackend.h"
#include "Korvel/App/PowerManager.h"
#include "Korvel/Testing/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::App;

class RecordingBackend : public IPowerBackend
{
public:
    int Inhibit(const QString& what, const QString&, const QString&) override
    {
        inhibited.push_back(what);
        return ++lastHandle;
    }
    void ReleaseInhibitor(int handle) override { released.push_back(handle); }
    bool Suspend() override { return true; }
    bool PowerOff() override { return true; }

    std::vector<QString> inhibited;
    std::vector<int> released;
    int lastHandle = 0;
};

class PowerManagerTest : public testing::Test
{
protected:
    void SetUp() override { SetPowerBackendForTests(m_backend); }
    void TearDown() override { SetPowerBackendForTests(nullptr); }

    std::shared_ptr<RecordingBackend> m_backend = std::make_shared<RecordingBackend>();
    std::shared_ptr<MultiUserPowerManager> m_manager =
        std::make_shared<MultiUserPowerManager>(CreateDefaultImplPowerManager());
};

// The shared count goes 1, 2, 3 with a single inhibitor taken, then 2, 1 with nothing released,
// and the last AllowSleep() brings it to 0 and releases handle 1.
TEST_F(PowerManagerTest, OneInhibitorWhileAnyUserPreventsSleep)
{
    const auto first = m_manager->GetPowerManager("1");
    const auto second = m_manager->GetPowerManager("2");
    first->PreventSleep();
    second->PreventSleep();
    first->PreventSleep();
    EXPECT_EQ(m_backend->inhibited, std::vector<QString>{"sleep:idle"});

    first->AllowSleep();
    first->AllowSleep();
    EXPECT_TRUE(m_backend->released.empty());
    second->AllowSleep();
    EXPECT_EQ(m_backend->released, std::vector<int>{1});
}

// User 1 has no count, so its AllowSleep() stops at the per-user check: one error is logged, and
// the shared count stays at 1 for user 2.
TEST_F(PowerManagerTest, AnUnbalancedAllowIsReportedAndCannotReleaseAnotherUser)
{
    const auto first = m_manager->GetPowerManager("1");
    const auto second = m_manager->GetPowerManager("2");
    second->PreventSleep();
    Korvel::Testing::LogCapture log;
    first->AllowSleep();
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);
    EXPECT_EQ(m_manager->GetPreventCount("2"), 1);
    EXPECT_TRUE(m_backend->released.empty());
}

TEST_F(PowerManagerTest, AUserThatGoesAwayReleasesWhatItHeld)
{
    auto user = m_manager->GetPowerManager("1");
    user->PreventSleep();
    user->PreventSleep();
    // Destroying the view must give back both requests; returning only one would leave the shared
    // count at 1 and the inhibitor held.
    user.reset();
    EXPECT_EQ(m_manager->GetPreventCount("1"), 0);
    EXPECT_EQ(m_backend->released, std::vector<int>{1});
}
}
