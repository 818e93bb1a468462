#include "Capture/CaptureController.h"
#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Korvel/Rv/Converter/ConverterFactory.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Project/IProjectStreamsBuilder.h"
#include "Vistrel/IoCBuilder.h"

#include "Capture/CaptureOverlayManager.h"
#include "Common/CursorPositionProvider.h"
#include "Common/DeviceMonitor.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/ClientAPI/PresetStorage.h"
#include "Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h"
#include "Korvel/Time/IChronometer.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Korvel/Rv/IAudioProvider.h"
#include "MM/SimpleAudioPlayer.h"
#include "MuxerFactory/IMuxerFactory.h"
#include "SettingsController/ILaunchAtLogin.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "Korvel/Rv/Scheduler/ICaptureLimitHelper.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Rv/Scheduler/NotificationHelper.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;

class CoreAndMenuRegistrations : public testing::Test
{
protected:
    std::shared_ptr<Hypodermic::Container> m_container = Rv::CreateIoCContainer(Rv::ContainerContext());
};

TEST_F(CoreAndMenuRegistrations, PerResolutionServicesAreNewEachTime)
{
    const auto first = m_container->resolve<Rv::IMuxerFactory>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, m_container->resolve<Rv::IMuxerFactory>());
    EXPECT_NE(m_container->resolve<Rv::ICursorPositionProvider>(), nullptr);

    const auto chronometer = m_container->resolve<Time::IChronometer>();
    ASSERT_NE(chronometer, nullptr);
    EXPECT_NE(chronometer, m_container->resolve<Time::IChronometer>());
}

TEST_F(CoreAndMenuRegistrations, WeakSingletonsAreSharedWhileHeld)
{
    auto overlays = m_container->resolve<Rv::ICaptureOverlayManager>();
    ASSERT_NE(overlays, nullptr);
    EXPECT_EQ(overlays, m_container->resolve<Rv::ICaptureOverlayManager>());

    auto monitor = m_container->resolve<Rv::IDeviceMonitor>();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor, m_container->resolve<Rv::IDeviceMonitor>());

    auto limiter = m_container->resolve<Rv::IDurationLimiter>();
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter, m_container->resolve<Rv::IDurationLimiter>());
}

TEST_F(CoreAndMenuRegistrations, TheTrayBlockerGuardsTheOneTrayIcon)
{
    const auto tray = m_container->resolve<Rv::UI::CaptureTrayIcon>();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray, m_container->resolve<Rv::UI::CaptureTrayIcon>());
    const auto blocker = m_container->resolve<Rv::UI::CaptureTrayIconBlocker>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker, m_container->resolve<Rv::UI::CaptureTrayIconBlocker>());
    EXPECT_EQ(m_container->resolve<Rv::UI::MainMenuBar>(), m_container->resolve<Rv::UI::MainMenuBar>());
}

// The scheduler and the two capture helpers are one object while held; the notification helper
// lives once per container.
TEST_F(CoreAndMenuRegistrations, SchedulerHelpersAndCaptureHelpersResolveWithTheirLifetimes)
{
    const auto scheduler = m_container->resolve<Rv::IScheduler>();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler, m_container->resolve<Rv::IScheduler>());
    const auto notifications = m_container->resolve<Rv::NotificationHelper>();
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(notifications, m_container->resolve<Rv::NotificationHelper>());
    EXPECT_NE(m_container->resolve<Rv::ICaptureLimitHelper>(), nullptr);

    const auto captureMethod = m_container->resolve<Rv::UI::AutoSwitchCaptureMethodHelper>();
    ASSERT_NE(captureMethod, nullptr);
    EXPECT_EQ(captureMethod, m_container->resolve<Rv::UI::AutoSwitchCaptureMethodHelper>());
    const auto install = m_container->resolve<Rv::UI::AudioComponentInstallHelper>();
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install, m_container->resolve<Rv::UI::AudioComponentInstallHelper>());
}

// The controller is handed the resources folder on creation, so its export presets load at once.
TEST_F(CoreAndMenuRegistrations, TheConversionControllerHandsOutTheExportPresets)
{
    const auto controller = m_container->resolve<Rv::IConvertationSettingsController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller, m_container->resolve<Rv::IConvertationSettingsController>());
    EXPECT_FALSE(controller->GetPresetStorage()->GetPresetsByTag("format_general_video").empty());
}
}

namespace
{
// The settings controller reaches the real launcher of the running program; without the
// program's application object that launcher reports the error the controller expects.
TEST(ApplicationControllerRegistrations, LaunchAtLoginGoesToTheProgramsLauncher)
{
    const auto container = Korvel::Rv::CreateIoCContainer(Korvel::Rv::ContainerContext());
    const auto launchAtLogin = container->resolve<Korvel::Rv::ILaunchAtLogin>();
    ASSERT_NE(launchAtLogin, nullptr);
    EXPECT_THROW(launchAtLogin->IsInStartup(), std::runtime_error);
}
}

namespace
{
// The audio controller and the reader factory are one object while held; the system-audio
// provider comes from the composite library, not the stand-by.
TEST(ApplicationControllerRegistrations, AudioControllerIsOneObjectUnderBothNames)
{
    const auto container = Korvel::Rv::CreateIoCContainer(Korvel::Rv::ContainerContext());
    const auto factory = container->resolve<Korvel::Rv::IAudioReaderFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Korvel::Rv::AudioController>(factory),
              container->resolve<Korvel::Rv::AudioController>());
    EXPECT_NE(container->resolve<Korvel::Rv::ISimpleAudioPlayer>(), nullptr);

    const auto provider = container->resolve<Korvel::Rv::IAudioProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(std::string(typeid(*provider).name()).find("Composite"), std::string::npos);
}
}

TEST_F(CoreAndMenuRegistrations, CaptureControllerIsOneRecorderUnderItsThreeInterfaces)
{
    auto controller = m_container->resolve<Rv::ICaptureControllerEx>();
    ASSERT_NE(dynamic_cast<Rv::CaptureController*>(controller.get()), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Rv::ICaptureInfo>(controller), m_container->resolve<Rv::ICaptureInfo>());
    EXPECT_EQ(std::dynamic_pointer_cast<Rv::ICaptureController>(controller),
              m_container->resolve<Rv::ICaptureController>());
    // Everything a recording is built with resolves.
    EXPECT_NE(m_container->resolve<Rv::ICaptureGraphBuilderFactory>()->CreateGraphBuilder(), nullptr);
    EXPECT_NE(m_container->resolve<Rv::IEncoderFactory>(), nullptr);
    EXPECT_NE(m_container->resolve<Rv::ICaptureSourceFactory>(), nullptr);
    EXPECT_NE(m_container->resolve<Rv::IProjectStreamsBuilder>(), nullptr);
    auto projects = m_container->resolve<Rv::IProjectManager>();
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(projects, m_container->resolve<Rv::IProjectManager>());
}

// The editing module's export and the sharing manager resolve both conversion engines.
TEST_F(CoreAndMenuRegistrations, TheVideoAndPhotoConvertersResolve)
{
    const auto factory = m_container->resolve<Rv::IConverterFactory>();
    ASSERT_NE(dynamic_cast<Rv::ConverterFactory*>(factory.get()), nullptr);
    EXPECT_NE(factory, m_container->resolve<Rv::IConverterFactory>());
    const auto photo = m_container->resolve<Rv::SimplePhotoConverter>();
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->IsConverting());
}
