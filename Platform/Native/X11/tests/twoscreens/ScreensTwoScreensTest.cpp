// The screens as the X server's RandR monitors give them, on the two-screen test server
// (1280x800 at +0+0, the primary, and 1024x768 at +1280+0).

#include "Native/Screens.h"
#include "Native/Services.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

TEST(ScreensTwoScreensTest, TheSecondScreenLiesRightOfThePrimaryWithItsOwnBoundsAndId)
{
    const auto screens = Native::Services::Screens();
    ASSERT_TRUE(screens);
    const std::vector<Native::ScreenInfo> list = screens->List();
    ASSERT_EQ(list.size(), 2u) << "needs the two-screen test server";

    const Native::ScreenInfo& primary = list[0];
    const Native::ScreenInfo& second = list[1];
    EXPECT_TRUE(primary.primary);
    EXPECT_FALSE(second.primary);
    EXPECT_EQ(primary.geometry, QRect(0, 0, 1280, 800));
    EXPECT_EQ(second.geometry, QRect(1280, 0, 1024, 768));
    EXPECT_EQ(primary.name, "DUMMY0");
    EXPECT_EQ(second.name, "DUMMY1");
    EXPECT_DOUBLE_EQ(second.backingScale, 1.0);
    EXPECT_NE(primary.displayId, second.displayId);

    EXPECT_EQ(screens->MainDisplayId(), primary.displayId);
    EXPECT_EQ(screens->DisplayBounds(second.displayId), second.geometry);
    EXPECT_EQ(screens->DisplayBounds(primary.displayId), primary.geometry);
    EXPECT_TRUE(screens->DisplayBounds(0xFFFFu).isNull()) << "an unknown id has no bounds";

    // Qt sees the same screens in the same order, so a QScreen index names the same display.
    const QList<QScreen*> qtScreens = QGuiApplication::screens();
    ASSERT_EQ(qtScreens.size(), 2);
    EXPECT_EQ(qtScreens[0]->geometry(), primary.geometry);
    EXPECT_EQ(qtScreens[1]->geometry(), second.geometry);
    EXPECT_EQ(qtScreens[1]->name(), second.name);
}
