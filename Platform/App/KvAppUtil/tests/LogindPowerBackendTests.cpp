/*
 * Runs the logind backend against a real D-Bus daemon started for the test, usually with a
 * FakeLogin1 on it. The fixture makes one client backend on demand; tests call it directly or
 * install it with SetPowerBackendForTests() to drive the whole chain from the user views down.
 * Results are checked from both sides: return values and log lines at the client, recorded calls
 * and open descriptors at the fake.
 */
#include "FakeLogin1.h"
#include "PrivateBus.h"

#include "Korvel/App/IPowerBackend.h"
#include "Korvel/App/LogindPowerBackend.h"
#include "Korvel/App/PowerManager.h"
#include "Korvel/Testing/LogCapture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::App;
using Korvel::Testing::FakeLogin1;
using Korvel::Testing::PrivateBus;

const char CLIENT_CONNECTION[] = "power-client";

// Polls the condition for up to 10 seconds and runs the event loop for up to 20 ms between tries.
// A condition that already holds succeeds without waiting.
bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The logind backend on a bus of the test's own, with or without a fake logind on it.
class LogindBackend : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_bus.Address().isEmpty()) << "dbus-daemon did not start"; }

    // Both references to the backend are dropped before its connection is closed. Closing it by
    // name matters because Qt would otherwise return the old connection for the next test, whose
    // daemon has another address.
    void TearDown() override
    {
        SetPowerBackendForTests(nullptr);
        m_backend.reset();
        QDBusConnection::disconnectFromBus(CLIENT_CONNECTION);
    }

    std::shared_ptr<IPowerBackend> Backend()
    {
        if (!m_backend)
            m_backend = CreateLogindPowerBackend(QDBusConnection::connectToBus(m_bus.Address(), CLIENT_CONNECTION));
        return m_backend;
    }

    PrivateBus m_bus;
    std::shared_ptr<IPowerBackend> m_backend;
};

TEST_F(LogindBackend, SleepPreventionHoldsOneInhibitorUntilTheLastUserAllowsSleep)
{
    FakeLogin1 logind(m_bus.Address());
    ASSERT_TRUE(logind.IsServing());
    SetPowerBackendForTests(Backend());
    QCoreApplication::setApplicationName("Lumetra");
    const auto manager = std::make_shared<MultiUserPowerManager>(CreateDefaultImplPowerManager());
    const auto recording = manager->GetPowerManager("1");
    const auto scheduler = manager->GetPowerManager("2");

    recording->PreventSleep();
    scheduler->PreventSleep();
    // Two users, yet a single Inhibit call: the second PreventSleep() only raises the count from 1
    // to 2.
    EXPECT_EQ(logind.Manager().Calls(), QStringList{"Inhibit(sleep:idle,Lumetra,Recording,block)"});
    // A further round trip lets every copy but ours go; the descriptor must still be held.
    EXPECT_TRUE(Backend()->Suspend());
    EXPECT_EQ(logind.Manager().OpenInhibitors(), 1);

    recording->AllowSleep();
    EXPECT_TRUE(Backend()->PowerOff());
    EXPECT_EQ(logind.Manager().OpenInhibitors(), 1);
    scheduler->AllowSleep();
    // AllowSleep() closes the descriptor without a bus call whose answer could be awaited, so the
    // hang-up is polled for.
    EXPECT_TRUE(WaitFor([&] { return logind.Manager().OpenInhibitors() == 0; }));
    EXPECT_EQ(logind.Manager().Calls(),
              (QStringList{"Inhibit(sleep:idle,Lumetra,Recording,block)", "Suspend(false)", "PowerOff(false)"}));
}

TEST_F(LogindBackend, ARefusingLogindIsReportedAsFailureAndLogged)
{
    FakeLogin1 logind(m_bus.Address());
    ASSERT_TRUE(logind.IsServing());
    logind.Manager().Refuse(true);
    Korvel::Testing::LogCapture log;
    EXPECT_FALSE(Backend()->Suspend());
    EXPECT_FALSE(Backend()->PowerOff());
    EXPECT_EQ(Backend()->Inhibit("sleep:idle", "Lumetra", "Recording"), -1);
    // Suspend and PowerOff log errors while the refused Inhibit logs a warning: two errors, but
    // three lines that carry the D-Bus error name.
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 2u);
    EXPECT_EQ(log.Count("AccessDenied"), 3);
    EXPECT_EQ(logind.Manager().Calls().size(), 3);
}

// No logind on the bus, and no bus at all: every request fails with a log line, nothing throws.
TEST_F(LogindBackend, WithoutLogindEveryRequestFailsWithALogLine)
{
    // The first backend is connected, and the bus reports that nobody owns the logind name; the
    // second has no connection, so Call() makes up the error itself.
    const std::shared_ptr<IPowerBackend> backends[] = {
        Backend(), CreateLogindPowerBackend(QDBusConnection(QStringLiteral("never-connected")))};
    for (const auto& backend : backends)
    {
        Korvel::Testing::LogCapture log;
        EXPECT_FALSE(backend->Suspend());
        EXPECT_FALSE(backend->PowerOff());
        const int handle = backend->Inhibit("sleep:idle", "Lumetra", "Recording");
        EXPECT_EQ(handle, -1);
        // Giving back the failed handle must add no log line, or the error count below would be 3.
        backend->ReleaseInhibitor(handle);
        EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 2u);
        EXPECT_EQ(log.Texts(google::GLOG_WARNING).size(), 1u);
    }
}
}

namespace
{
// The default backend (made once per process, here for the first time) is logind on the bus the
// variable names; the finish actions reach it through GetPowerBackend().
TEST(DefaultPowerBackend, IsLogindOnTheBusTheVariableNames)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    FakeLogin1 logind(bus.Address());
    ASSERT_TRUE(logind.IsServing());
    // The variable matters only during the first GetPowerBackend() call that finds no test
    // backend. The tests above install their own before they need one, so the default is still
    // unmade here, and the old value can be put back straight afterwards.
    const QByteArray previous = qgetenv(POWER_BUS_VARIABLE);
    qputenv(POWER_BUS_VARIABLE, bus.Address().toUtf8());
    const bool suspended = GetPowerBackend()->Suspend();
    qputenv(POWER_BUS_VARIABLE, previous);
    EXPECT_TRUE(suspended);
    EXPECT_EQ(logind.Manager().Calls(), QStringList{"Suspend(false)"});
}
}
