// The repeat configurations' areas on the two-screen Xorg dummy server (DUMMY0 1280x800, primary;
// DUMMY1 1024x768 right of it): an area on either screen stays, one past the second screen
// is centred on the primary screen.

#include "Configuring/ConfiguringFixture.h"

namespace
{
using namespace Korvel::Testing;

struct StoredArea
{
    const char* name;
    QRect stored;
    QRect placed;
};

class RepeatConfigurationOnTwoScreens : public ConfiguringState, public testing::WithParamInterface<StoredArea>
{
};

TEST_P(RepeatConfigurationOnTwoScreens, PlacesTheStoredAreaOnTheDesktop)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    auto state = rig->factory->CreateConfiguring();
    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(GetParam().stored)));
    EXPECT_EQ(rig->Selector().GetSelectedArea().rect, GetParam().placed);
    ASSERT_NE(rig->Panel(), nullptr);
    EXPECT_TRUE(rig->Panel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, RepeatConfigurationOnTwoScreens,
    testing::Values(StoredArea{"OnTheSecondScreen", QRect(1400, 200, 640, 360), QRect(1400, 200, 640, 360)},
                    StoredArea{"AcrossBothScreens", QRect(1000, 100, 640, 360), QRect(1000, 100, 640, 360)},
                    StoredArea{"PastTheSecondScreen", QRect(2000, 100, 640, 360), QRect(320, 220, 640, 360)},
                    StoredArea{"BelowTheSecondScreen", QRect(1400, 600, 640, 360), QRect(320, 220, 640, 360)},
                    StoredArea{"None", QRect(), QRect(320, 220, 640, 360)}),
    [](const testing::TestParamInfo<StoredArea>& info) { return std::string(info.param.name); });
}
