/*
 * Checks ComputeImageRect against a table of frames, views and modes, with the expected margins in
 * whole pixels, and checks the table of forced proportions. One loop runs all the cases and goes
 * on after a mismatch, naming the failed row by its trace.
 */
#include <Korvel/Player/ImagePlacement.h>

#include <gtest/gtest.h>

#include <ostream>

namespace Korvel::Player
{
// Lives in the namespace of ImageMargins so that GoogleTest finds it by argument-dependent lookup
// and prints the four margins when a comparison fails.
std::ostream& operator<<(std::ostream& out, const ImageMargins& m)
{
    return out << m.left << ", " << m.right << ", " << m.top << ", " << m.bottom;
}
}

using namespace Korvel::Player;

namespace
{
struct Case
{
    const char* name;
    // Plain integers, cast in the test, let a row hold values that name no mode, such as 9 or -1.
    int mode;
    int aspect;
    Korvel::Conf::FrameInfo frame;
    Korvel::Proc::Size view;
    ImageMargins expected;
};

Korvel::Conf::FrameInfo Square(std::uint32_t w, std::uint32_t h)
{
    return {w, h, 1, 1};
}

const Korvel::Proc::Size VIEW{800, 600};

// Fitting 1920x1080 into 800x600 gives a height of 800 * 1080 / 1920 = 450, so 75 remain above and
// below. An odd remainder goes to the right or bottom: a portrait width of 337 leaves 463, split
// into 231 and 232. Non-square pixels shrink one side and never enlarge the other: 720x576 at
// 16:15 becomes 720x540, at 8:9 it becomes 640x576. An empty frame gives a picture of no size in
// the view's centre.
const Case CASES[] = {
    {"landscape fitted", 0, 0, Square(1920, 1080), VIEW, {0, 0, 75, 75}},
    {"landscape filled", 5, 0, Square(1920, 1080), VIEW, {-133, -133, 0, 0}},
    {"landscape stretched", 1, 0, Square(1920, 1080), VIEW, {0, 0, 0, 0}},
    {"own size too large is fitted", 2, 0, Square(1920, 1080), VIEW, {0, 0, 75, 75}},
    {"own size", 2, 0, Square(640, 480), VIEW, {80, 80, 60, 60}},
    {"half size", 3, 0, Square(640, 480), VIEW, {240, 240, 180, 180}},
    {"double size too large is fitted", 4, 0, Square(640, 480), VIEW, {0, 0, 0, 0}},
    {"double size", 4, 0, Square(320, 240), VIEW, {80, 80, 60, 60}},
    {"portrait fitted", 0, 0, Square(1080, 1920), VIEW, {231, 232, 0, 0}},
    {"portrait filled", 5, 0, Square(1080, 1920), VIEW, {0, 0, -411, -411}},
    {"one pixel too wide", 2, 0, Square(801, 600), VIEW, {0, 0, 0, 1}},
    {"wide pixels fitted", 0, 0, {720, 576, 16, 15}, VIEW, {0, 0, 0, 0}},
    {"wide pixels own size", 2, 0, {720, 576, 16, 15}, VIEW, {40, 40, 30, 30}},
    {"narrow pixels own size", 2, 0, {720, 576, 8, 9}, VIEW, {80, 80, 12, 12}},
    {"forced 4:3", 0, 1, Square(1920, 1080), VIEW, {0, 0, 0, 0}},
    {"forced 1.85", 0, 3, Square(1000, 1000), VIEW, {0, 0, 84, 84}},
    {"forced 2.35", 0, 4, Square(1000, 500), VIEW, {0, 0, 130, 130}},
    {"odd view", 0, 0, Square(1280, 720), {801, 601}, {0, 0, 75, 76}},
    {"unknown mode is fit", 9, 0, Square(1920, 1080), VIEW, {0, 0, 75, 75}},
    // Frames and settings that once divided by zero or threw.
    {"empty frame", 0, 0, {0, 0, 0, 0}, VIEW, {400, 400, 300, 300}},
    {"empty frame filled", 5, 0, {0, 0, 0, 0}, VIEW, {400, 400, 300, 300}},
    {"empty frame stretched", 1, 0, {0, 0, 0, 0}, VIEW, {400, 400, 300, 300}},
    {"frame without height", 2, 0, {640, 0, 1, 1}, VIEW, {400, 400, 300, 300}},
    {"zero pixel-aspect denominator is square", 2, 0, {640, 480, 16, 0}, VIEW, {80, 80, 60, 60}},
    {"zero pixel-aspect numerator is square", 0, 0, {1920, 1080, 0, 1}, VIEW, {0, 0, 75, 75}},
    {"unknown aspect mode keeps the frame's", 0, 7, Square(1920, 1080), VIEW, {0, 0, 75, 75}},
    {"negative aspect mode keeps the frame's", 2, -1, Square(640, 480), VIEW, {80, 80, 60, 60}},
    {"empty view", 0, 0, Square(1920, 1080), {0, 0}, {0, 0, 0, 0}},
};
}

TEST(ImagePlacementTest, MarginsForEachModeAndFrame)
{
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeImageRect(static_cast<ViewResizeMode>(c.mode), static_cast<AspectRatioMode>(c.aspect), c.frame,
                                   c.view),
                  c.expected);
    }
}

TEST(ImagePlacementTest, AspectTableHoldsTheFourForcedProportions)
{
    // The values are compared exactly, so a rounded entry such as 1.333 for 4:3 would fail.
    EXPECT_EQ(AspectRatios.size(), 5u);
    EXPECT_EQ(AspectRatios.at(ASPECT_RATIO_4_3), 4.0 / 3.0);
    EXPECT_EQ(AspectRatios.at(ASPECT_RATIO_16_9), 16.0 / 9.0);
    EXPECT_EQ(AspectRatios.at(ASPECT_RATIO_1_85), 1.85);
    EXPECT_EQ(AspectRatios.at(ASPECT_RATIO_2_35), 2.35);
}
