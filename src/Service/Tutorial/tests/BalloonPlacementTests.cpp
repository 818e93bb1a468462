// Where the tray balloon goes for icons in bars at the top and bottom and in side panels, and
// which screen holds an icon.

#include "Tutorials/TrayIcon/BalloonPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::Service::Tutorial::PlaceBalloon;
using Korvel::Rv::Service::Tutorial::ScreenOfTrayIcon;

// One row of the placement table. When edge is null the position is never compared, so such a row
// can leave it default.
struct PlacementCase
{
    const char* name;
    QRect icon;
    const char* edge; // null: no balloon
    QPoint position;
};

// QRect's right() and bottom() are inclusive, so the last column here is 1919 and the last row
// 1079.
const QRect SCREEN(0, 0, 1920, 1080);
const QSize BALLOON(340, 170);
constexpr int ARROW_OFFSET = 300;

class BalloonPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(BalloonPlacementTest, TheBalloonOpensAwayFromTheEdgeTheIconIsAt)
{
    const PlacementCase& scenario = GetParam();
    const auto placement = PlaceBalloon(scenario.icon, SCREEN, BALLOON, ARROW_OFFSET);
    // The icon in the tie row covers columns 949 to 970: 949 from the left edge, and 1919 - 970 =
    // 949 from the right. The test must return here, as there is no value to read.
    if (!scenario.edge)
    {
        EXPECT_FALSE(placement.has_value());
        return;
    }
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->edge, scenario.edge);
    // For BottomBar the icon's last row is 1079, so the balloon's top is 1079 - 22 - 170 = 887,
    // and its left is 1811 - 300 = 1511, which puts the arrow on the icon's centre column.
    EXPECT_EQ(placement->position, scenario.position);
}

// Icon 22x22: centre column left + 11, centre row top + 11.
INSTANTIATE_TEST_SUITE_P(
    Tray, BalloonPlacementTest,
    testing::Values(
        PlacementCase{"TopBar", QRect(1800, 0, 22, 22), "up", QPoint(1811 - 300, 21)},
        PlacementCase{"TopBarWithPadding", QRect(949, 1, 22, 22), "up", QPoint(960 - 300, 22)},
        PlacementCase{"BottomBar", QRect(1800, 1058, 22, 22), "down", QPoint(1811 - 300, 1079 - 22 - 170)},
        PlacementCase{"BottomBarWithPadding", QRect(949, 1057, 22, 22), "down", QPoint(960 - 300, 1078 - 22 - 170)},
        PlacementCase{"LeftPanelLowHalf", QRect(1, 800, 22, 22), "left", QPoint(22, 811 - 300)},
        PlacementCase{"LeftPanelUpperHalf", QRect(1, 200, 22, 22), "left", QPoint(22, 211 - 300)},
        PlacementCase{"RightPanelUpperHalf", QRect(1897, 200, 22, 22), "right", QPoint(1897 - 340, 211 - 300)},
        PlacementCase{"EquallyFarFromLeftAndRight", QRect(949, 500, 22, 22), nullptr, QPoint()}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// QRect::center() rounds down, to left + 10 for a 22-pixel icon. Starting at right() - 10 puts the
// centre on the screen's last column; starting at right() - 5 puts it five columns beyond. That
// last case expects null, so it needs a setup with no second screen adjoining on the right.
TEST(TrayScreen, TheScreenHoldingTheIconsCentreAndNoneWithoutAnIcon)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect g = primary->geometry();
    EXPECT_EQ(ScreenOfTrayIcon(QRect(g.right() - 21, g.top(), 22, 22)), primary);
    EXPECT_EQ(ScreenOfTrayIcon(QRect(g.right() - 10, g.bottom() - 21, 22, 22)), primary) << "centre inside";
    EXPECT_EQ(ScreenOfTrayIcon(QRect(g.right() - 5, g.bottom() - 21, 22, 22)), nullptr) << "centre outside";
    EXPECT_EQ(ScreenOfTrayIcon(QRect()), nullptr) << "no tray: the icon has no rectangle";
}
}
