#include "Common/PrivacyMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>

using namespace Korvel::Rv;
using Korvel::Util::AccessStatus;
using Korvel::Util::PrivacyType;

namespace
{
// The injected status function: what the system would answer now, and how often it was asked.
struct FakeSystem
{
    std::map<int, int> status;
    std::map<int, int> reads;
    PrivacyMonitor::StatusFunction Function()
    {
        return [this](PrivacyType type) {
            ++reads[type];
            auto found = status.find(type);
            return AccessStatus(found == status.end() ? 0 : found->second);
        };
    }
};

struct Recorder : IPrivacyObserver
{
    std::vector<std::pair<int, int>> calls;
    void OnPrivacyAccessChanged(PrivacyType type, AccessStatus status) override { calls.emplace_back(type, status); }
};
}

TEST(PrivacyMonitor, ConstructionReadsAllSixAndRegistrationStartsPollingWithoutACheck)
{
    FakeSystem system;
    system.status[4] = 2;
    PrivacyMonitor monitor(system.Function());
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(system.reads[type], 1) << type;
    EXPECT_EQ(monitor.GetLastPrivacyAccess(PrivacyType(4)), 2);
    EXPECT_EQ(monitor.GetLastPrivacyAccess(PrivacyType(9)), 2);
    EXPECT_FALSE(monitor.IsPolling());

    Recorder observer;
    monitor.RegisterEventHandler(&observer);
    EXPECT_TRUE(monitor.IsPolling());
    EXPECT_EQ(system.reads[0], 1);
    monitor.UnregisterEventHandler(&observer);
    EXPECT_FALSE(monitor.IsPolling());
}

TEST(PrivacyMonitor, TimerPollsOnceASecondAndNotifiesChangesOnly)
{
    FakeSystem system;
    PrivacyMonitor monitor(system.Function());
    Recorder first;
    Recorder second;
    monitor.RegisterEventHandler(&first);
    monitor.RegisterEventHandler(&second);

    system.status[3] = 1;
    QElapsedTimer clock;
    clock.start();
    while (first.calls.empty() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(first.calls, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(second.calls, first.calls);
    EXPECT_EQ(monitor.GetLastPrivacyAccess(PrivacyType(3)), 1);

    monitor.PollNow(); // nothing changed
    EXPECT_EQ(first.calls.size(), 1u);
    monitor.UnregisterEventHandler(&first);
    monitor.UnregisterEventHandler(&second);
}

TEST(PrivacyMonitor, CountsRegistrationsNotObservers)
{
    FakeSystem system;
    PrivacyMonitor monitor(system.Function());
    Recorder observer;
    monitor.RegisterEventHandler(&observer);
    monitor.RegisterEventHandler(&observer);
    system.status[5] = 1;
    monitor.PollNow();
    EXPECT_EQ(observer.calls.size(), 1u);
    monitor.UnregisterEventHandler(&observer);
    EXPECT_TRUE(monitor.IsPolling());
    monitor.UnregisterEventHandler(&observer);
    EXPECT_FALSE(monitor.IsPolling());
    monitor.RegisterEventHandler(&observer);
    EXPECT_TRUE(monitor.IsPolling());
    monitor.UnregisterEventHandler(&observer);
    monitor.RegisterEventHandler(nullptr);
    EXPECT_EQ(monitor.RegistrationCount(), 0);
}

TEST(PrivacyMonitor, ExtraUnregistrationDoesNotStopFuturePolling)
{
    FakeSystem system;
    PrivacyMonitor monitor(system.Function());
    Recorder observer;
    monitor.UnregisterEventHandler(&observer);
    monitor.RegisterEventHandler(&observer);
    EXPECT_TRUE(monitor.IsPolling());
    monitor.UnregisterEventHandler(&observer);
}

TEST(PrivacyMonitor, CheckReadsNowAndNotifiesWhileIdle)
{
    FakeSystem system;
    PrivacyMonitor monitor(system.Function());
    system.status[2] = 1;
    EXPECT_EQ(monitor.CheckPrivacyAccess(PrivacyType(2)), 1);
    EXPECT_EQ(monitor.GetLastPrivacyAccess(PrivacyType(2)), 1);
    // A kind never stored counts as undecided: reading 2 notifies nobody, reading 0 does.
    Recorder observer;
    monitor.RegisterEventHandler(&observer);
    system.status[7] = 2;
    monitor.CheckPrivacyAccess(PrivacyType(7));
    EXPECT_TRUE(observer.calls.empty());
    system.status[8] = 0;
    monitor.CheckPrivacyAccess(PrivacyType(8));
    EXPECT_EQ(observer.calls, (std::vector<std::pair<int, int>>{{8, 0}}));
    monitor.UnregisterEventHandler(&observer);
}

TEST(OneTimePrivacyEventHandler, NullMonitorThrows)
{
    try
    {
        OneTimePrivacyEventHandler handler(nullptr);
        FAIL();
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}

TEST(OneTimePrivacyEventHandler, WaitsForAcceptedStatusThenDetaches)
{
    FakeSystem system;
    system.status[4] = 2;
    auto monitor = std::make_shared<PrivacyMonitor>(system.Function());
    OneTimePrivacyEventHandler handler(monitor);
    std::vector<int> received;
    handler.Activate([&](AccessStatus s) { received.push_back(s); }, PrivacyType(4),
                     [](AccessStatus s) { return s == 0; });
    EXPECT_EQ(monitor->RegistrationCount(), 1);

    system.status[3] = 1; // another kind: untouched
    system.status[4] = 1; // rejected by the predicate: keeps waiting
    monitor->PollNow();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(monitor->RegistrationCount(), 1);

    system.status[4] = 0;
    monitor->PollNow();
    EXPECT_EQ(received, std::vector<int>{0});
    EXPECT_EQ(monitor->RegistrationCount(), 0);

    system.status[4] = 1;
    monitor->PollNow();
    EXPECT_EQ(received.size(), 1u);
}

TEST(OneTimePrivacyEventHandler, WithoutPredicateNeverCallsAndReactivationStaysBalanced)
{
    FakeSystem system;
    auto monitor = std::make_shared<PrivacyMonitor>(system.Function());
    int calls = 0;
    {
        OneTimePrivacyEventHandler handler(monitor);
        handler.Activate([&](AccessStatus) { ++calls; }, PrivacyType(3), nullptr);
        system.status[3] = 1;
        monitor->PollNow();
        EXPECT_EQ(calls, 0);
        handler.Activate([&](AccessStatus) { ++calls; }, PrivacyType(3), nullptr);
        EXPECT_EQ(monitor->RegistrationCount(), 1);
    }
    EXPECT_EQ(monitor->RegistrationCount(), 0);
    EXPECT_FALSE(monitor->IsPolling());
}

TEST(OneTimePrivacyEventHandler, CallbackMayDestroyTheHandler)
{
    FakeSystem system;
    auto monitor = std::make_shared<PrivacyMonitor>(system.Function());
    auto handler = std::make_unique<OneTimePrivacyEventHandler>(monitor);
    handler->Activate([&](AccessStatus) { handler.reset(); }, PrivacyType(5), [](AccessStatus) { return true; });
    system.status[5] = 1;
    monitor->PollNow();
    EXPECT_FALSE(handler);
    EXPECT_EQ(monitor->RegistrationCount(), 0);
}
