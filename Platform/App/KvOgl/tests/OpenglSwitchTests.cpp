/*
 * Follows the OpenGL choice through its cycle of request, restart and applied choice, and checks
 * the naming of renderers and the shared context manager. A restart is imitated by calling
 * UseDesktopOpenGL, which reads the test's own opengl.ini and replaces the choice applied by an
 * earlier test. No test here needs a working OpenGL driver.
 */
#include "OpenglChoiceFixture.h"

#include "Korvel/App/OpenglRenderer.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Ogl/OglManager.h"
#include "Korvel/Util/ModalResponder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using namespace Korvel::App;
using Korvel::Testing::OpenglChoice;

TEST_F(OpenglChoice, APendingRequestBecomesCurrentAtStart)
{
    Store("Implementation", OpenglHardware);
    Store("Requested", OpenglSoftware);
    UseDesktopOpenGL();
    // Both the process state and the file must show the change: currentImplementation answers from
    // the applied choice, Stored from disk.
    EXPECT_EQ(OpenglSwitchHelper::currentImplementation(), OpenglSoftware);
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);
    EXPECT_EQ(Stored("Implementation"), OpenglSoftware);
    EXPECT_STREQ(std::getenv("LIBGL_ALWAYS_SOFTWARE"), "1");

    // Software is now in use, so hardware is a real request, and asking for software again
    // withdraws it.
    OpenglSwitchHelper::requestImplementationSwitch(OpenglHardware);
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglHardware);
    OpenglSwitchHelper::requestImplementationSwitch(OpenglSoftware);
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);
}

TEST(OpenglRendererKind, SoftwareRenderersAreToldFromHardwareOnes)
{
    // Pairs real-looking renderer names with the expected verdict. The AMD entry mentions LLVM
    // without being llvmpipe, so matching on "llvm" alone would be wrong; the empty name must
    // count as hardware.
    const struct
    {
        const char* renderer;
        const char* vendor;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa", true},
        {"softpipe", "Mesa", true},
        {"Software Rasterizer", "Mesa Project", true},
        {"Mesa DRI swrast", "Mesa Project", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Intel", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "NVIDIA Corporation", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", "AMD", false},
        {"", "", false},
    };
    // The name is added to the failure message, since a loop would otherwise not tell which case
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareRenderer({true, c.renderer, c.vendor}), c.software) << c.renderer;
}

TEST_F(OpenglChoice, AnAcceptedSwitchRequestsTheOtherImplementation)
{
    // The file is empty at this point, so hardware is applied and the other implementation is
    // software.
    UseDesktopOpenGL();
    const auto switcher = OpenglSwitchHelper::createSwitcher(nullptr);
    // A refusal must leave no request behind, as the next check confirms.
    EXPECT_FALSE(switcher->AskSwitch([] { return false; }, IOpenglSwitcher::ASK_CALLBACK,
                                     IOpenglSwitcher::MODE_RESTART_OFFER, nullptr));
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);

    EXPECT_TRUE(switcher->AskSwitch([] { return true; }, IOpenglSwitcher::ASK_CALLBACK,
                                    IOpenglSwitcher::MODE_RESTART_OFFER, nullptr));
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglSoftware);
}

TEST_F(OpenglChoice, WithoutTheCallbackFlagTheUserIsAskedThroughTheResponder)
{
    UseDesktopOpenGL();
    QString asked;
    // The responder notes the kind of question and answers No, so no dialog opens and the test
    // cannot block.
    Korvel::Util::ModalResponder::Set([&asked](const Korvel::Util::ModalRequest& request) {
        asked = request.kind;
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer::Button(QMessageBox::No));
    });
    const auto switcher = OpenglSwitchHelper::createSwitcher(nullptr);
    // Without the flag the null callback is never looked at.
    EXPECT_FALSE(switcher->AskSwitch(nullptr, 0, IOpenglSwitcher::MODE_RESTART_OFFER, nullptr));
    EXPECT_EQ(asked, "OpenglSwitch");
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);
}

// Without an OpenGL-capable platform (offscreen) the manager stays off without throwing.
TEST(OglManager, InitializationNeverThrowsAndStateIsConsistent)
{
    // The manager is one object for the whole process, so the test ends by deinitialising it.
    auto& manager = Korvel::Ogl::OglManager::GetInstance();
    EXPECT_NO_THROW(manager.Initialize(nullptr));
    // Holds in both outcomes: a context comes with a version above 0, and a failed start leaves no
    // context and version 0.
    EXPECT_EQ(manager.IsInitialized(), manager.GetOglVersion() > 0);
    manager.Deinitialize();
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(manager.GetOglVersion(), 0);
}
}
