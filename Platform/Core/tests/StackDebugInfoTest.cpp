#include "Korvel/Core/StackDebugInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
namespace Info = Korvel::Core::StackDebugInfo;

TEST(StackDebugInfoTest, KeepsAStackOfLiveDescriptorsPerThread)
{
    EXPECT_EQ(Info::Current(), "");
    {
        Info::Descr main("/src/App/Vistrel/main.cpp", "main");
        EXPECT_EQ(Info::Current(), "main (main.cpp)");
        {
            Info::Descr worker("Queue.cpp", "Thread");
            EXPECT_EQ(Info::Stack(), (std::vector<std::string>{"main (main.cpp)", "Thread (Queue.cpp)"}));
            EXPECT_EQ(Info::Describe(), "main (main.cpp) > Thread (Queue.cpp)");

            std::string otherThread = "unset";
            std::thread([&] { otherThread = Info::Current(); }).join();
            EXPECT_EQ(otherThread, "");
        }
        EXPECT_EQ(Info::Current(), "main (main.cpp)");
    }
    EXPECT_TRUE(Info::Stack().empty());
}
}
