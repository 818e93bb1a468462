/*
 * Checks the choice of inputs on two levels: ScreenInputs with made-up screen rectangles, and
 * CreateProvidersFromSettings with the real screens but without sound or camera services. The
 * second test changes one settings object step by step, so each check builds on the switches set
 * before it.
 */
#include "Korvel/Rv/CaptureInputs.h"

#include <gtest/gtest.h>

using namespace Korvel::Rv;

TEST(CaptureInputsTest, EveryScreenTheAreaTouchesIsAnInputOfItsOwn)
{
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

    const auto both = ScreenInputs(screens, QRect(1800, 100, 400, 300));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0], both[1]) << "inputs are told apart by uid alone";
    EXPECT_EQ(both[0].uid, "screen:0");
    EXPECT_EQ(both[1].uid, "screen:1");
    // The area spans x 1800 to 2200 and the screens meet at 1920, so 120 of its 400 columns fall
    // on the first screen and 280 on the second.
    EXPECT_EQ(both[0].captureArea, QRect(1800, 100, 120, 300));
    EXPECT_EQ(both[1].captureArea, QRect(1920, 100, 280, 300));
    EXPECT_EQ(both[1].id, 1);
    EXPECT_EQ(both[1].type, Screen);

    EXPECT_EQ(ScreenInputs(screens, QRect(2000, 500, 100, 100)).size(), 1u);
    EXPECT_TRUE(ScreenInputs(screens, QRect(5000, 5000, 10, 10)).empty());
}

TEST(CaptureInputsTest, SettingsGiveTheScreensOrTheWindowAndNoSoundWithoutAudio)
{
    CaptureSettings settings;
    settings.area.rect = QRect(10, 10, 200, 100);
    settings.audio.sysEn = true;
    // System sound is on, yet the null audio controller leaves the screen as the only input.
    auto inputs = CreateProvidersFromSettings(settings, nullptr, nullptr);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].type, Screen);
    EXPECT_EQ(inputs[0].captureArea, QRect(10, 10, 200, 100));

    settings.area.sameAsInput = true;
    inputs = CreateProvidersFromSettings(settings, nullptr, nullptr);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].type, Window);
    // A result of 0 means that the uid starts with the prefix.
    EXPECT_EQ(inputs[0].uid.rfind("window:", 0), 0u);

    settings.video.videoFlag = false;
    EXPECT_TRUE(CreateProvidersFromSettings(settings, nullptr, nullptr).empty());
}
