#include "codecs/WarmMemoryReserve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>

namespace
{
using Korvel::Core::Details::WarmMemoryReserve;

constexpr std::size_t kMb = std::size_t{1} << 20;

// Every page is in memory once the writing is done, however the reserve is shared out among
// its writers (shares of whole huge pages, a last one shorter, more writers than shares).
TEST(WarmMemoryReserve, EveryPageIsWrittenBeforeTheWaitReturns)
{
    struct Case
    {
        std::size_t bytes;
        unsigned writers;
    };
    const Case cases[] = {
        {1, 1}, {4096, 4}, {3 * kMb + 1, 1}, {3 * kMb + 1, 4}, {9 * kMb, 2}, {9 * kMb, 16}, {24 * kMb, 0},
    };
    for (const Case& c : cases)
    {
        WarmMemoryReserve reserve(c.bytes, c.writers);
        reserve.WaitUntilWritten();
        EXPECT_EQ(reserve.Bytes(), c.bytes) << c.bytes << " bytes, " << c.writers << " writers";
        EXPECT_EQ(reserve.ResidentBytes(), c.bytes) << c.bytes << " bytes, " << c.writers << " writers";
    }
}

// A release while the writers are still at work stops them and hands every page back; a second
// release and a wait afterwards do nothing.
TEST(WarmMemoryReserve, ReleaseStopsTheWritersAndHandsThePagesBack)
{
    WarmMemoryReserve reserve(256 * kMb, 4);
    reserve.Release();
    EXPECT_EQ(reserve.Bytes(), 0u);
    EXPECT_EQ(reserve.ResidentBytes(), 0u);
    reserve.Release();
    reserve.WaitUntilWritten();
    EXPECT_EQ(reserve.Bytes(), 0u);
}

// Parts are handed back from the front, each up to the next huge page boundary: the rest stays
// written, and parts reaching the end release all of it.
TEST(WarmMemoryReserve, PartsAreHandedBackFromTheFrontUntilNoneIsLeft)
{
    constexpr std::size_t hugePage = 2 * kMb;
    for (const std::size_t part : {std::size_t{1}, 3 * kMb, 5 * kMb + 7, 40 * kMb})
    {
        WarmMemoryReserve reserve(17 * kMb + 3, 3);
        reserve.WaitUntilWritten();
        for (int step = 0; reserve.Bytes() > 0; ++step)
        {
            ASSERT_LT(step, 100) << part;
            const std::size_t before = reserve.Bytes();
            reserve.ReleasePart(part);
            const std::size_t handedBack = before - reserve.Bytes();
            EXPECT_GE(handedBack, std::min(part, before)) << part;
            EXPECT_LE(handedBack, part + hugePage) << part;
            EXPECT_EQ(reserve.ResidentBytes(), reserve.Bytes()) << part;
        }
        reserve.ReleasePart(part);
        EXPECT_EQ(reserve.Bytes(), 0u) << part;
    }
}

// No reserve where there is nothing to map or the mapping fails: the encoder opens without one.
TEST(WarmMemoryReserve, NothingToMapLeavesNoReserve)
{
    for (const std::size_t bytes : {std::size_t{0}, std::numeric_limits<std::size_t>::max() / 2})
    {
        WarmMemoryReserve reserve(bytes, 4);
        reserve.WaitUntilWritten();
        EXPECT_EQ(reserve.Bytes(), 0u) << bytes;
        EXPECT_EQ(reserve.ResidentBytes(), 0u) << bytes;
    }
}
}
