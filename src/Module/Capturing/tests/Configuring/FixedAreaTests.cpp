// Where a fixed capture area lands: the default area and the correction onto the desktop, for
// one screen and for two side by side.

#include "States/FixedArea.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::Module::Capturing::CorrectFixedArea;
using Korvel::Rv::Module::Capturing::DefaultFixedArea;

// The expected rectangles show the centring: on 1920x1080 the left edge is (1920 - 640) / 2 = 640
// and the top (1080 - 360) / 2 = 360. The second screen adds its own origin, 1280 + (1024 - 640) /
// 2 = 1472.
TEST(FixedArea, TheDefaultIs640By360CentredOnThePrimaryScreen)
{
    // QRect counts its bottom right corner as part of the area, so 640 to 1279 is 640 pixels wide
    // and 360 to 719 is 360 high.
    EXPECT_EQ(DefaultFixedArea(QRect(0, 0, 1920, 1080)), QRect(QPoint(640, 360), QPoint(1279, 719)));
    EXPECT_EQ(DefaultFixedArea(QRect(1280, 0, 1024, 768)), QRect(1472, 204, 640, 360));
}

struct Correction
{
    const char* name;
    QRect requested;
    QRect expected;
};

class FixedAreaCorrection : public testing::TestWithParam<Correction>
{
};

// DUMMY0 1280x800 (primary) and DUMMY1 1024x768 right of it.
const QVector<QRect> TWO_SCREENS = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
// Must stay below TWO_SCREENS: globals of one source file are initialised in the order of their
// definition.
const QRect PRIMARY = TWO_SCREENS[0];

TEST_P(FixedAreaCorrection, KeepsTheAreaOnTheDesktop)
{
    EXPECT_EQ(CorrectFixedArea(GetParam().requested, TWO_SCREENS, PRIMARY), GetParam().expected) << GetParam().name;
}

// The fallback QRect(320, 220, 640, 360) is the default area centred on 1280x800. The area at
// 1400, 600 ends at 600 + 360 = 960, below the second screen's 768. An area that leaves the
// desktop and does not fit the primary screen becomes the whole primary screen; 801 rows are one
// too many for that.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedAreaCorrection,
    testing::Values(Correction{"on the primary screen", QRect(100, 100, 640, 360), QRect(100, 100, 640, 360)},
                    Correction{"on the second screen", QRect(1400, 300, 640, 360), QRect(1400, 300, 640, 360)},
                    Correction{"across both screens", QRect(1000, 100, 640, 360), QRect(1000, 100, 640, 360)},
                    Correction{"below the shorter second screen", QRect(1400, 600, 640, 360), QRect(320, 220, 640, 360)},
                    Correction{"past the second screen's right edge", QRect(2000, 100, 640, 360),
                               QRect(320, 220, 640, 360)},
                    Correction{"off the desktop", QRect(5000, 5000, 640, 360), QRect(320, 220, 640, 360)},
                    Correction{"larger than the primary screen", QRect(0, 0, 1400, 900), PRIMARY},
                    Correction{"larger than the primary screen but on the desktop", QRect(0, 0, 1400, 700),
                               QRect(0, 0, 1400, 700)},
                    Correction{"higher than the primary screen", QRect(0, 0, 600, 801), PRIMARY}),
    [](const testing::TestParamInfo<Correction>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // spaces and the apostrophe are replaced. The names must still differ after that.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
}
