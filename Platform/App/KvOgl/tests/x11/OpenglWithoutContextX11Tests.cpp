// The OpenGL check on an X server connection without OpenGL (the test runs with
// QT_XCB_GL_INTEGRATION=none, so no context can be made).

#include "../OpenglChoiceFixture.h"

#include "Korvel/App/OpenglRenderer.h"
#include "Korvel/App/OpenglSwitch.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::App;
using Korvel::Testing::OpenglChoice;

// Hardware that cannot make a context offers the switch to software; software that cannot has
// nothing left to offer.
TEST_F(OpenglChoice, WithoutAContextHardwareOffersTheSwitchAndSoftwareFails)
{
    EXPECT_FALSE(ProbeOpenglRenderer().created);
    UseDesktopOpenGL();
    EXPECT_EQ(InitializeOpengl(nullptr, nullptr, nullptr, nullptr, InitializationDefault), OpenglHardwareFailed);

    Store("Requested", OpenglSoftware);
    UseDesktopOpenGL();
    ASSERT_EQ(OpenglSwitchHelper::currentImplementation(), OpenglSoftware);
    EXPECT_EQ(InitializeOpengl(nullptr, nullptr, nullptr, nullptr, InitializationDefault), OpenglFailed);
}
}
