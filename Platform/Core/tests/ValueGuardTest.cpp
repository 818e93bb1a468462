#include "Korvel/Core/ValueGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
TEST(ValueGuardTest, SetsTheValueForTheScopeAndRestoresThePreviousOne)
{
    int number = 1;
    std::function<std::string()> handler;
    {
        Korvel::Core::ValueGuard outer(number, 2);
        Korvel::Core::ValueGuard guardHandler(handler, [] { return std::string("inner"); });
        EXPECT_EQ(number, 2);
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler(), "inner");
        {
            Korvel::Core::ValueGuard inner(number, 3);
            EXPECT_EQ(number, 3);
            EXPECT_EQ(inner.Previous(), 2);
        }
        EXPECT_EQ(number, 2);
    }
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(handler);
}
}
