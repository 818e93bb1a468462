#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Ogl/OglManager.h"
#include "Korvel/Util/ModalResponder.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using namespace Korvel::App;

// Each test keeps its opengl.ini in a configuration folder of its own.
class OpenglChoice : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_config = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/config-" + info->name();
        QDir().mkpath(m_config + "/Korvel");
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
        unsetenv(OPENGL_HARDWARE_FAILS_VARIABLE);
    }

    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
        unsetenv(OPENGL_HARDWARE_FAILS_VARIABLE);
        Korvel::Util::ModalResponder::Reset();
    }

    void Store(const char* key, int value)
    {
        QSettings(m_config + "/Korvel/opengl.ini", QSettings::IniFormat).setValue(key, value);
    }

    int Stored(const char* key)
    {
        return QSettings(m_config + "/Korvel/opengl.ini", QSettings::IniFormat).value(key, 0).toInt();
    }

    QString m_config;
    QByteArray m_previousConfig;
};

TEST_F(OpenglChoice, APendingRequestBecomesCurrentAtStart)
{
    Store("Implementation", OpenglHardware);
    Store("Requested", OpenglSoftware);
    UseDesktopOpenGL();
    EXPECT_EQ(OpenglSwitchHelper::currentImplementation(), OpenglSoftware);
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);
    EXPECT_EQ(Stored("Implementation"), OpenglSoftware);
    EXPECT_STREQ(std::getenv("LIBGL_ALWAYS_SOFTWARE"), "1");

    // Software in use: InitializeOpengl reports it, whatever the test switch says.
    setenv(OPENGL_HARDWARE_FAILS_VARIABLE, "1", 1);
    EXPECT_EQ(InitializeOpengl(nullptr, nullptr, nullptr, nullptr, InitializationDefault), OpenglSoftwareInUse);

    OpenglSwitchHelper::requestImplementationSwitch(OpenglHardware);
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglHardware);
    OpenglSwitchHelper::requestImplementationSwitch(OpenglSoftware);
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

TEST_F(OpenglChoice, HardwareIsReadyUnlessTheTestSwitchMakesItFail)
{
    UseDesktopOpenGL();
    ASSERT_EQ(OpenglSwitchHelper::currentImplementation(), OpenglHardware);
    EXPECT_EQ(InitializeOpengl(nullptr, nullptr, nullptr, nullptr, InitializationDefault), OpenglHardwareReady);
    setenv(OPENGL_HARDWARE_FAILS_VARIABLE, "1", 1);
    EXPECT_EQ(InitializeOpengl(nullptr, nullptr, nullptr, nullptr, InitializationDefault), OpenglHardwareFailed);
}

TEST_F(OpenglChoice, AnAcceptedSwitchRequestsTheOtherImplementation)
{
    UseDesktopOpenGL();
    const auto switcher = OpenglSwitchHelper::createSwitcher(nullptr);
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
    Korvel::Util::ModalResponder::Set([&asked](const Korvel::Util::ModalRequest& request) {
        asked = request.kind;
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer::Button(QMessageBox::No));
    });
    const auto switcher = OpenglSwitchHelper::createSwitcher(nullptr);
    EXPECT_FALSE(switcher->AskSwitch(nullptr, 0, IOpenglSwitcher::MODE_RESTART_OFFER, nullptr));
    EXPECT_EQ(asked, "OpenglSwitch");
    EXPECT_EQ(OpenglSwitchHelper::requestedImplementation(), OpenglNone);
}

// Without an OpenGL-capable platform (offscreen) the manager stays off without throwing.
TEST(OglManager, InitializationNeverThrowsAndStateIsConsistent)
{
    auto& manager = Korvel::Ogl::OglManager::GetInstance();
    EXPECT_NO_THROW(manager.Initialize(nullptr));
    EXPECT_EQ(manager.IsInitialized(), manager.GetOglVersion() > 0);
    manager.Deinitialize();
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(manager.GetOglVersion(), 0);
}
}
