/*
 * Checks that InRowBands hands out every row exactly once, also when several threads call it
 * together and a band calls it again, and that a failing band makes the whole call fail. RowVisits
 * does the counting for one call.
 */
#include "video/RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Korvel::Core::Details::InRowBands;

namespace
{
// Runs InRowBands over `height` rows and counts how often each row was worked on; a band whose
// top is `nestAt` runs a second, nested InRowBands of its own rows.
std::vector<int> RowVisits(int height, int bands, int nestAt = -1)
{
    // Atomic, as bands may run on different threads and a row given out twice must still be
    // counted right.
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(height));
    const bool succeeded = InRowBands(height, bands, 2, [&](int top, int rows) {
        if (top == nestAt)
            return InRowBands(rows, bands, 1, [&](int innerTop, int innerRows) {
                // innerTop counts from the start of the outer band, so top is added to get the row
                // of the picture.
                for (int row = top + innerTop; row < top + innerTop + innerRows; ++row)
                    ++visits[static_cast<std::size_t>(row)];
                return true;
            });
        for (int row = top; row < top + rows; ++row)
            ++visits[static_cast<std::size_t>(row)];
        return true;
    });
    EXPECT_TRUE(succeeded);
    return std::vector<int>(visits.begin(), visits.end());
}
}

TEST(RowBandsTest, EveryRowIsWorkedOnOnceWithCallersOnManyThreadsAndNestedCalls)
{
    const std::vector<int> once(2160, 1);
    std::vector<std::thread> callers;
    std::atomic<int> wrong{0};
    for (int caller = 0; caller < 8; ++caller)
        callers.emplace_back([&, caller] {
            for (int round = 0; round < 50; ++round)
                if (RowVisits(2160, 1 + (caller + round) % 4, caller % 2 ? 0 : -1) != once)
                    ++wrong;
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(wrong, 0);
    // The first of 3 bands over 100 rows takes 34, so the second starts at row 34 and returns
    // false.
    EXPECT_FALSE(InRowBands(100, 3, 2, [](int top, int) { return top != 34; }));
}
