/*
 * Checks how Rv::Util::LoggingHelper turns the user's extended-logs switch into the process-wide
 * log levels. At construction the helper reads the switch and the time it was set from the product
 * settings. Later changes reach it through the observer it registers there, which the tests call
 * directly. A fake settings object supplies the values and records what the helper does to it,
 * while the fixture gives every test known levels and puts the old ones back.
 */
#include "Vistrel/IoCBuilder.h"
#include "Vistrel/LoggingHelper.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Logging/LogLevel.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Testing/LogCapture.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using namespace Korvel;

// Product settings whose extended-logs switch the test sets directly.
class FakeProductSettings : public Rv::ProductSettings
{
public:
    using Rv::ProductSettings::ProductSettings;

    bool IsExtendedLogsEnabled() const override { return enabled; }
    QDateTime GetTimeExtendedLogsEnabled() const override { return enabledAt; }
    // Records the call but does not notify the observer, so a change reaches the helper only when
    // a test sends it.
    void SetExtendedLogsEnabled(bool value) override
    {
        enabled = value;
        setCalls.push_back(value);
    }
    void RegisterEventHandler(Rv::IProductSettingsObserver* value) override { observer = value; }
    // Clears the slot only for the observer that is registered, so unregistering a different one
    // leaves the pointer set and shows up in the test.
    void UnregisterEventHandler(Rv::IProductSettingsObserver* value) override
    {
        if (observer == value)
            observer = nullptr;
    }

    bool enabled = false;
    QDateTime enabledAt;
    // Filled by the setter alone. The tests write to `enabled` directly, so the entries here are
    // calls made by the helper.
    std::vector<bool> setCalls;
    Rv::IProductSettingsObserver* observer = nullptr;
};

class LoggingHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These variables can decide the level that applies when extended logs go off, so values
        // from the caller's environment would change the expected results.
        unsetenv("GLOG_v");
        unsetenv("GLOG_logbuflevel");
        // The levels belong to the whole process. They are saved before being set to 0, so that
        // TearDown can restore them for the tests that follow.
        m_savedLevel = Logging::GetLogLevel();
        m_savedBufferLevel = Logging::GetLogBufLevel();
        Logging::SetLogLevel(0);
        Logging::SetLogBufLevel(0);
        m_container = Rv::CreateIoCContainer(Rv::ContainerContext());
        m_settings = std::make_shared<FakeProductSettings>(m_container->resolve<Rv::IApplicationSettingsManager>(),
                                                           m_container->resolve<Rv::IProductSettingsManager>(),
                                                           m_container->resolve<App::ILookAndFeelManager>());
    }

    void TearDown() override
    {
        Logging::SetLogLevel(m_savedLevel);
        Logging::SetLogBufLevel(m_savedBufferLevel);
    }

    std::shared_ptr<Hypodermic::Container> m_container;
    std::shared_ptr<FakeProductSettings> m_settings;
    int m_savedLevel = 0;
    int m_savedBufferLevel = 0;
};

TEST_F(LoggingHelperTest, StartHonoursTheSwitchForOneDayOnly)
{
    struct Case
    {
        const char* name;
        bool enabled;
        qint64 secondsAgo; // negative: no valid time
        bool applied;
        bool switchedOff;
    };
    // The limit is one day, 86400 seconds. The second case lies at 86395, where five seconds of
    // margin cover the time between taking the stamp and the helper's check; 25 hours is 90000 and
    // past it. A switch without a valid time counts as expired.
    const Case cases[] = {
        {"on, 23 hours ago", true, 23 * 3600, true, false},
        {"on, just under one day ago", true, 24 * 3600 - 5, true, false},
        {"on, 25 hours ago", true, 25 * 3600, false, true},
        {"on, no valid time", true, -1, false, true},
        {"off", false, 3600, false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Logging::SetLogLevel(0);
        Logging::SetLogBufLevel(0);
        m_settings->enabled = test.enabled;
        m_settings->setCalls.clear();
        m_settings->enabledAt =
            test.secondsAgo < 0 ? QDateTime() : QDateTime::currentDateTimeUtc().addSecs(-test.secondsAgo);

        Testing::LogCapture log;
        {
            // The inner scope ends the helper's life before the check after it, which expects the
            // destructor to have unregistered the observer.
            Rv::Util::LoggingHelper helper(m_settings);
            EXPECT_EQ(m_settings->observer != nullptr, true);
            EXPECT_EQ(Logging::GetLogLevel(), test.applied ? 4001 : 0);
            EXPECT_EQ(Logging::GetLogBufLevel(), test.applied ? -1 : 0);
        }
        EXPECT_EQ(m_settings->observer, nullptr);
        EXPECT_EQ(log.Count("INFO: Extended logs: on"), test.applied ? 1 : 0);
        EXPECT_EQ(log.Count("Current log level: "), 1);
        // An expired switch is turned off in the settings by exactly one call. One that is still
        // valid, or already off, is not written at all.
        EXPECT_EQ(m_settings->setCalls, test.switchedOff ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

TEST_F(LoggingHelperTest, ChangesWhileRunningSwitchLevelsAndRepeatsDoNothing)
{
    Rv::Util::LoggingHelper helper(m_settings);
    ASSERT_NE(m_settings->observer, nullptr);
    Testing::LogCapture log;

    // The fake starts with the switch off, so this repeats the current state and must not log a
    // single line.
    m_settings->observer->ExtendedLogsEnabledChanged(false);
    EXPECT_EQ(log.Texts().size(), 0u);

    m_settings->observer->ExtendedLogsEnabledChanged(true);
    EXPECT_EQ(Logging::GetLogLevel(), 4001);
    EXPECT_EQ(Logging::GetLogBufLevel(), -1);
    m_settings->observer->ExtendedLogsEnabledChanged(true);
    EXPECT_EQ(log.Count("INFO: Extended logs: on"), 1);

    // The variable is set after the helper was created, so a level of 2 shows that it is read at
    // the moment of switching off. Without it the level would be 0, as the buffer level is here.
    setenv("GLOG_v", "2", 1);
    m_settings->observer->ExtendedLogsEnabledChanged(false);
    unsetenv("GLOG_v");
    EXPECT_EQ(Logging::GetLogLevel(), 2);
    EXPECT_EQ(Logging::GetLogBufLevel(), 0);
    EXPECT_EQ(log.Count("INFO: Extended logs: off"), 1);
}

TEST_F(LoggingHelperTest, NullProductSettingsIsRefused)
{
    try
    {
        Rv::Util::LoggingHelper helper(nullptr);
        // Reached only if the constructor accepts null. An exception that is not a
        // std::logic_error passes the handler below and fails the test as well.
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}
}
