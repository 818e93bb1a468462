#include "Korvel/BoolLock.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
TEST(BoolLockTest, MarksReentranceWithoutBlocking)
{
    Korvel::BoolLock lock;
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.try_lock());
    EXPECT_FALSE(lock.try_lock());
    lock.lock();  // never blocks
    EXPECT_TRUE(lock.IsLocked());
    lock.unlock();
    EXPECT_FALSE(lock.IsLocked());
}

TEST(BoolLockTest, WorksWithTheStandardLockHelpers)
{
    Korvel::BoolLock first, second;
    {
        std::lock(first, second);
        std::lock_guard<Korvel::BoolLock> a(first, std::adopt_lock);
        std::lock_guard<Korvel::BoolLock> b(second, std::adopt_lock);
        EXPECT_TRUE(first.IsLocked());
        EXPECT_TRUE(second.IsLocked());
    }
    EXPECT_FALSE(first.IsLocked());
    EXPECT_FALSE(second.IsLocked());

    {
        std::unique_lock<Korvel::BoolLock> held(first);
        std::unique_lock<Korvel::BoolLock> again(first, std::try_to_lock);
        EXPECT_FALSE(again.owns_lock());  // a re-entered scope sees the marker
    }
    EXPECT_FALSE(first.IsLocked());
}
}
