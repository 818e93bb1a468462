#include <IoC/ContainerContext.h>

#include <gtest/gtest.h>

namespace IoCTesting
{
// Without command-line options every start-up value is empty or false.
TEST(ContainerContext, StartsEmpty)
{
    const Korvel::Rv::ContainerContext context;
    EXPECT_TRUE(context.testCustomizationConfigPath.empty());
    EXPECT_TRUE(context.statisticDumpFilePath.empty());
    EXPECT_FALSE(context.displayStatistic);
}
}
