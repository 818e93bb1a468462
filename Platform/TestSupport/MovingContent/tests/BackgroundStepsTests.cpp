#include "Lumetra/Testing/MovingContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
using namespace Lumetra::Testing;

int Channel(std::uint32_t colour, int shift)
{
    return static_cast<int>(colour >> shift & 0xff);
}

int Distance(std::uint32_t a, std::uint32_t b)
{
    int distance = 0;
    for (int shift : {16, 8, 0})
        distance = std::max(distance, std::abs(Channel(a, shift) - Channel(b, shift)));
    return distance;
}

// What tests of recordings rely on: a coded picture's background names its step, and never
// passes for the white box.
TEST(MovingContentBackground, StepsStayApartAndFarFromWhite)
{
    for (int step = 0; step < MOVING_CONTENT_STEPS; ++step)
    {
        const std::uint32_t background = MovingContentBackground(step);
        EXPECT_GE(Distance(background, 0xffffff), 80) << step;
        for (int other = step + 1; other < MOVING_CONTENT_STEPS; ++other)
            ASSERT_GE(Distance(background, MovingContentBackground(other)), 24) << step << " and " << other;
        // A coding error of up to 11 in the channels still names the step (no channel is above
        // 168, so the sums stay in their bytes).
        for (const std::uint32_t error : {0x000000u, 0x0b0000u, 0x000b00u, 0x00000bu, 0x0b0b0bu})
            EXPECT_EQ(MovingContentStep(background + error, 11), step) << step;
    }
    EXPECT_EQ(MovingContentBackground(MOVING_CONTENT_STEPS + 5), MovingContentBackground(5));
    EXPECT_EQ(MovingContentStep(0xffffff, 24), -1);
}
}
