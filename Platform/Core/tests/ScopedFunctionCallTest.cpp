#include "Korvel/Core/ScopedFunctionCall.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace
{
using Korvel::Core::ScopedFunctionCall;

TEST(ScopedFunctionCallTest, EnterRunsAtOnceOrAtScopeEnterAndExitAlwaysAtDestruction)
{
    struct Case
    {
        bool enterNow;
        bool callScopeEnter;
        std::string expected;
    };
    const Case cases[] = {
        {true, false, "enter exit "},
        {true, true, "enter exit "},  // a second enter is not run
        {false, false, "exit "},
        {false, true, "enter exit "},
    };
    for (const Case& c : cases)
    {
        std::string trace;
        {
            ScopedFunctionCall call([&] { trace += "enter "; }, [&] { trace += "exit "; }, c.enterNow);
            EXPECT_EQ(call.IsEntered(), c.enterNow);
            if (c.callScopeEnter)
                call.ScopeEnter();
            EXPECT_EQ(trace.find("exit"), std::string::npos);
        }
        EXPECT_EQ(trace, c.expected) << "enterNow=" << c.enterNow << " scopeEnter=" << c.callScopeEnter;
    }
}

TEST(ScopedFunctionCallTest, ExitOnlyFormAndEmptyFunctions)
{
    int exits = 0;
    {
        ScopedFunctionCall exitOnly([&] { ++exits; });
        ScopedFunctionCall nothing({}, {}, true);
        ScopedFunctionCall empty;
    }
    EXPECT_EQ(exits, 1);
}

TEST(ScopedFunctionCallTest, ExitRunsOnceAfterMovesAndWhenUnwinding)
{
    int exits = 0;
    {
        ScopedFunctionCall first({}, [&] { ++exits; });
        ScopedFunctionCall second(std::move(first));
        ScopedFunctionCall third;
        third = std::move(second);
        EXPECT_EQ(exits, 0);
    }
    EXPECT_EQ(exits, 1);

    try
    {
        ScopedFunctionCall guard({}, [&] { ++exits; });
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(exits, 2);
}

TEST(ScopedFunctionCallTest, FailingExitIsContained)
{
    EXPECT_NO_THROW({ ScopedFunctionCall guard({}, [] { throw std::runtime_error("exit failed"); }); });
}
}
