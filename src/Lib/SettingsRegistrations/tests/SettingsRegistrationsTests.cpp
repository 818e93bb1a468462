#include "IoC/IoCUtils.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettingsController.h"
#include "Korvel/Rv/UserSettings/CounterSettings.h"
#include "Korvel/Rv/UserSettings/UserSettingsController.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "SettingsController/SettingsController.h"
#include "SettingsController/UnavailableAccelerationSwitch.h"
#include "SettingsController/UnavailableLaunchAtLogin.h"
#include "SettingsManagers/ApplicationSettingsManager.h"
#include "SettingsManagers/ProductSettingsManager.h"
#include "SettingsRegistrations/IoCCaptureSettings.h"
#include "SettingsRegistrations/IoCSettingsStandIns.h"
#include "SettingsRegistrations/IoCUserSettigns.h"

#include <Hypodermic/ContainerBuilder.h>
#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::Testing;

namespace
{
// A container as the composition root fills it: the stores and the application services as
// single instances, the settings registrations, and the scheduler settings and the settings
// controller as weak singletons.
class RegistrationsTest : public ::testing::Test
{
protected:
    RegistrationsTest()
    {
        Hypodermic::ContainerBuilder builder;
        builder.registerInstance(customization).as<App::ICustomizationManager>();
        builder.registerInstance(lookAndFeel).as<App::ILookAndFeelManager>();
        builder.registerType<Rv::ApplicationSettingsManager>()
            .as<Rv::IApplicationSettingsManager>()
            .as<App::ISettingsManager>()
            .singleInstance();
        builder.registerType<Rv::ProductSettingsManager>().as<Rv::IProductSettingsManager>().singleInstance();
        Rv::ConfigureSettingsStandIns(builder, context);
        Rv::ConfigureCaptureSettings(builder, context);
        Rv::ConfigureUserSettings(builder, context);
        builder
            .registerInstanceFactory(
                Rv::WeakSingletonAutowireableFactory<Rv::AutowireableTypeWrapper<Rv::SchedulerSettings>,
                                                     Rv::SchedulerSettings>())
            .as<Rv::ICaptureSchedulerSettings>()
            .as<Rv::ICaptureDurationLimitSettings>()
            .asSelf();
        builder
            .registerInstanceFactory(
                Rv::WeakSingletonAutowireableFactory<Rv::AutowireableTypeWrapper<Rv::SettingsController>,
                                                     Rv::SettingsController>())
            .as<Rv::ISettingsWatcher>()
            .asSelf();
        container = builder.build();
    }

    const std::string applicationName = UniqueStoreName("ContainerApplication");
    const std::string productName = UniqueStoreName("ContainerProduct");
    std::shared_ptr<TestCustomization> customization =
        std::make_shared<TestCustomization>(applicationName, productName);
    std::shared_ptr<FakeLookAndFeel> lookAndFeel = std::make_shared<FakeLookAndFeel>();
    Rv::ContainerContext context;
    std::shared_ptr<Hypodermic::Container> container;
};

template <class T>
void ExpectSharedWhileHeld(Hypodermic::Container& container)
{
    const std::shared_ptr<T> first = container.resolve<T>();
    ASSERT_TRUE(first) << typeid(T).name();
    EXPECT_EQ(container.resolve<T>(), first) << typeid(T).name();
}

TEST_F(RegistrationsTest, EverySettingsClassAndControllerResolvesAsAWeakSingleton)
{
    ExpectSharedWhileHeld<Rv::CaptureAudioSettings>(*container);
    ExpectSharedWhileHeld<Rv::CaptureCursorSettings>(*container);
    ExpectSharedWhileHeld<Rv::CaptureGeneralSettings>(*container);
    ExpectSharedWhileHeld<Rv::CaptureKeyboardSettings>(*container);
    ExpectSharedWhileHeld<Rv::CaptureVideoSettings>(*container);
    ExpectSharedWhileHeld<Rv::CaptureWebCameraSettings>(*container);
    ExpectSharedWhileHeld<Rv::CaptureStreamingSettings>(*container);
    ExpectSharedWhileHeld<Rv::ICaptureSettingsController>(*container);
    ExpectSharedWhileHeld<Rv::CaptureFinishActionSettings>(*container);
    ExpectSharedWhileHeld<Rv::ConvertationSettings>(*container);
    ExpectSharedWhileHeld<Rv::HotkeySettings>(*container);
    ExpectSharedWhileHeld<Rv::PathsSettings>(*container);
    ExpectSharedWhileHeld<Rv::WatermarkSettings>(*container);
    ExpectSharedWhileHeld<Rv::ProductSettings>(*container);
    ExpectSharedWhileHeld<Rv::IUiSettings>(*container);
    ExpectSharedWhileHeld<Rv::IUserSettingsController>(*container);
    ExpectSharedWhileHeld<Rv::ICounterSettings>(*container);
    ExpectSharedWhileHeld<Rv::SocialSettings>(*container);
    ExpectSharedWhileHeld<Rv::SchedulerSettings>(*container);
    ExpectSharedWhileHeld<Rv::SettingsController>(*container);
}

TEST_F(RegistrationsTest, AControllerHandsOutTheObjectsOtherConsumersGet)
{
    const auto capture = container->resolve<Rv::ICaptureSettingsController>();
    EXPECT_EQ(container->resolve<Rv::CaptureAudioSettings>(), capture->GetAudioSettings());
    EXPECT_EQ(container->resolve<Rv::CaptureStreamingSettings>(), capture->GetStreamingSettings());

    const auto user = container->resolve<Rv::IUserSettingsController>();
    EXPECT_EQ(container->resolve<Rv::HotkeySettings>(), user->GetHotkeySettings());
    EXPECT_EQ(container->resolve<Rv::IUiSettings>(), user->GetUiSettings());

    const auto scheduler = container->resolve<Rv::SchedulerSettings>();
    EXPECT_EQ(container->resolve<Rv::ICaptureSchedulerSettings>().get(),
              static_cast<Rv::ICaptureSchedulerSettings*>(scheduler.get()));
    EXPECT_EQ(container->resolve<Rv::ICaptureDurationLimitSettings>().get(),
              static_cast<Rv::ICaptureDurationLimitSettings*>(scheduler.get()));

    const auto settings = container->resolve<Rv::SettingsController>();
    EXPECT_EQ(container->resolve<Rv::ISettingsWatcher>().get(), static_cast<Rv::ISettingsWatcher*>(settings.get()));
}

TEST_F(RegistrationsTest, AfterTheLastHolderLetGoANewObjectReadsTheStoreAfresh)
{
    std::weak_ptr<Rv::HotkeySettings> released;
    {
        const auto hotkeys = container->resolve<Rv::HotkeySettings>();
        released = hotkeys;
        hotkeys->SetGlobalHotkeyTakeScreenshot("Print");
    }
    EXPECT_TRUE(released.expired());
    const auto renewed = container->resolve<Rv::HotkeySettings>();
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->GetGlobalHotkeyTakeScreenshot(), "Print");
}

TEST_F(RegistrationsTest, EachNewUserSettingsControllerGetsAnOverlaySettingsOfItsOwn)
{
    std::weak_ptr<Rv::OverlaySettings> firstOverlays;
    {
        const auto first = container->resolve<Rv::IUserSettingsController>();
        EXPECT_EQ(container->resolve<Rv::IUserSettingsController>(), first);
        firstOverlays = first->GetOverlaySettings();
    }
    EXPECT_TRUE(firstOverlays.expired());
    EXPECT_TRUE(container->resolve<Rv::IUserSettingsController>()->GetOverlaySettings());
}

TEST_F(RegistrationsTest, TheClassUiSettingsAndObserverInterfacesAreNotRegistered)
{
    const auto shared = container->resolve<Rv::IUiSettings>();
    const auto unshared = container->resolve<Rv::UiSettings>();
    ASSERT_TRUE(unshared);
    EXPECT_NE(static_cast<Rv::IUiSettings*>(unshared.get()), shared.get());
    EXPECT_FALSE(container->resolve<Rv::ICaptureAudioSettingsObserver>());
    EXPECT_FALSE(container->resolve<Rv::IHotkeySettingsObserver>());
}

TEST_F(RegistrationsTest, ClassesAreBuiltOverTheirStores)
{
    const auto applicationStore = container->resolve<Rv::IApplicationSettingsManager>();
    const auto productStore = container->resolve<Rv::IProductSettingsManager>();
    productStore->SetString("Settings/Social/YouTube/ApiUrl", "http://127.0.0.1:9/api");
    EXPECT_EQ(container->resolve<Rv::SocialSettings>()->GetServiceConfig("YouTube").apiUrl, "http://127.0.0.1:9/api");

    container->resolve<Rv::ProductSettings>()->SetAllowSendStatistics(true);
    EXPECT_TRUE(productStore->GetBool("Settings/Product/AllowSendStatistics", false));
    container->resolve<Rv::ICounterSettings>()->IncrementLaunchCount();
    EXPECT_EQ(applicationStore->GetInt64("Settings/Counter/LaunchCount", 0), 1);
    EXPECT_EQ(container->resolve<Rv::PathsSettings>()->GetDefaultResultsFolderPath().section('/', -2, -2), "Lumetra");
}

TEST_F(RegistrationsTest, TheStandInsServeUntilARealImplementationIsRegistered)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<Rv::UnavailableLaunchAtLogin>(container->resolve<Rv::ILaunchAtLogin>()));

    class RealLaunchAtLogin : public Rv::UnavailableLaunchAtLogin
    {
    };
    Hypodermic::ContainerBuilder builder;
    builder.registerType<RealLaunchAtLogin>().as<Rv::ILaunchAtLogin>();
    Rv::ConfigureSettingsStandIns(builder, context);
    const auto withReal = builder.build();
    EXPECT_TRUE(std::dynamic_pointer_cast<RealLaunchAtLogin>(withReal->resolve<Rv::ILaunchAtLogin>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Rv::UnavailableAccelerationSwitch>(withReal->resolve<Rv::IAccelerationSwitch>()));
}
}
