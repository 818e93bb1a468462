// The OpenGL check with real contexts on the test run's X server (Xvfb draws with Mesa's
// llvmpipe, so its only renderer is a software one).

#include "../OpenglChoiceFixture.h"

#include "Korvel/App/OpenglRenderer.h"
#include "Korvel/App/OpenglSwitch.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::App;
using Korvel::Testing::OpenglChoice;

int Check()
{
    return InitializeOpengl(nullptr, nullptr, nullptr, nullptr, InitializationDefault);
}

TEST_F(OpenglChoice, TheXvfbRendererIsARealSoftwareOne)
{
    const OpenglRenderer renderer = ProbeOpenglRenderer();
    ASSERT_TRUE(renderer.created);
    EXPECT_FALSE(renderer.vendor.isEmpty());
    EXPECT_TRUE(IsSoftwareRenderer(renderer)) << renderer.renderer.toStdString();
}

// Hardware asked for, but the only renderer draws in software: "software", no switch offered.
TEST_F(OpenglChoice, HardwareAskedForOnXvfbAnswersSoftware)
{
    UseDesktopOpenGL();
    ASSERT_EQ(OpenglSwitchHelper::currentImplementation(), OpenglHardware);
    EXPECT_EQ(Check(), OpenglSoftwareInUse);
}

// The override only makes hardware fail: it takes the restart road, software does not.
TEST_F(OpenglChoice, TheOverrideMakesOnlyHardwareFail)
{
    setenv(OPENGL_HARDWARE_FAILS_VARIABLE, "1", 1);
    UseDesktopOpenGL();
    EXPECT_EQ(Check(), OpenglHardwareFailed);

    Store("Requested", OpenglSoftware);
    UseDesktopOpenGL();
    ASSERT_EQ(OpenglSwitchHelper::currentImplementation(), OpenglSoftware);
    EXPECT_EQ(Check(), OpenglSoftwareInUse);
}
}
