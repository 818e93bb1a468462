#include "Korvel/Logging/LogLevel.h"

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Keeps an environment variable and a level as they were before the test.
class SavedVariable
{
public:
    explicit SavedVariable(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SavedVariable()
    {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    void Set(const char* value) const
    {
        if (value)
            setenv(m_name, value, 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

struct LevelKind
{
    const char* variable;
    void (*set)(int);
    int (*get)();
    bool (*reset)();
};

const LevelKind kKinds[] = {
    {"GLOG_v", Korvel::Logging::SetLogLevel, Korvel::Logging::GetLogLevel,
     Korvel::Logging::ResetLogLevelToEnvironment},
    {"GLOG_logbuflevel", Korvel::Logging::SetLogBufLevel, Korvel::Logging::GetLogBufLevel,
     Korvel::Logging::ResetLogBufLevelToEnvironment},
};

TEST(LogLevelTest, ResetTakesTheEnvironmentsLevelOrReportsThatThereIsNone)
{
    struct Case
    {
        const char* environment;
        bool expectedResult;
        int expectedLevel;  // the level was 4001 before the reset
    };
    const Case cases[] = {
        {nullptr, false, 4001}, {"", false, 4001}, {"7", true, 7}, {"-1", true, -1}, {"abc", false, 4001}, {"3x", false, 4001},
    };
    for (const LevelKind& kind : kKinds)
    {
        SavedVariable saved(kind.variable);
        const int before = kind.get();
        for (const Case& c : cases)
        {
            saved.Set(c.environment);
            kind.set(4001);
            EXPECT_EQ(kind.get(), 4001);
            EXPECT_EQ(kind.reset(), c.expectedResult) << kind.variable << "=" << (c.environment ? c.environment : "(unset)");
            EXPECT_EQ(kind.get(), c.expectedLevel) << kind.variable << "=" << (c.environment ? c.environment : "(unset)");
        }
        kind.set(before);
    }
}

TEST(LogLevelTest, TheVerboseLevelDecidesWhichVerboseLinesAreWritten)
{
    const int before = Korvel::Logging::GetLogLevel();
    Korvel::Logging::SetLogLevel(30);
    EXPECT_TRUE(VLOG_IS_ON(30));
    EXPECT_FALSE(VLOG_IS_ON(31));
    Korvel::Logging::SetLogLevel(4001);
    EXPECT_TRUE(VLOG_IS_ON(31));
    Korvel::Logging::SetLogLevel(before);
}
}
