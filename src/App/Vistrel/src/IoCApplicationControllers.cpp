#include "Vistrel/IoCBuilder.h"

#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "MM/SimpleAudioPlayer.h"
#include "SettingsController/ILaunchAtLogin.h"
#include "UtilApp/AutoLauncherApp.h"

#include "Vistrel/LoggingHelper.h"

#include "Common/PrivacyMonitor.h"
#include "FS/FileManager.h"
#include "IoC/IoCUtils.h"
#include "Korvel/App/Application.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/IIsFirstLaunch.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "SettingsControllerTypes.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
App::Application* RunningApplication()
{
    App::Application* application = App::Application::Instance();
    if (!application)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the running QApplication is not the program's application object";
    return application;
}

// The session identifier of the running application object, asked anew at every call.
class ISessionIdImpl : public ISessionId
{
public:
    std::string SessionId() const override
    {
        App::Application* application = RunningApplication();
        return application ? application->SessionId() : std::string();
    }
};

// The first-launch flag of the running application object, asked anew at every call.
class IsFirstLaunchImpl : public IIsFirstLaunch
{
public:
    bool IsFirstLaunch() const override
    {
        App::Application* application = RunningApplication();
        return application && application->IsFirstLaunch();
    }
};

// Launch at login as the settings controller needs it, through the process-wide launcher of the
// running program.
class LaunchAtLogin : public ILaunchAtLogin
{
public:
    bool IsInStartup() override { return Korvel::Util::AutoLauncherApp::Instance().IsInStartup(); }
    bool AddToStartup() override { return Korvel::Util::AutoLauncherApp::Instance().AddToStartup(); }
    bool RemoveFromStartup() override { return Korvel::Util::AutoLauncherApp::Instance().RemoveFromStartup(); }
};
}

// The global hotkeys with their guard and settings updater and the gateway of external stimuli
// join here with the issues that build their libraries.
void ConfigureApplicationControllers(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder
        .registerInstanceFactory(WeakSingletonFactory<AudioController>([](Hypodermic::ComponentContext& context) {
            const auto settings = context.resolve<CaptureAudioSettings>();
            const auto provider = context.resolve<IAudioProvider>();
            return std::make_shared<AudioController>(settings, provider);
        }))
        .as<IAudioReaderFactory>()
        .asSelf();
    builder.registerType<FileManager>().as<IFileManager>();
    builder
        .registerInstanceFactory(
            WeakSingletonAutowireableFactory<AutowireableTypeWrapper<SettingsController>, SettingsController>())
        .as<ISettingsWatcher>()
        .asSelf();
    builder.registerType<Util::LoggingHelper>().singleInstance();
    builder.registerInstanceFactory(
        WeakSingletonAutowireableFactory<AutowireableTypeWrapper<PrivacyMonitor>, PrivacyMonitor>());
    builder.registerType<ISessionIdImpl>().as<ISessionId>().singleInstance();
    builder.registerType<IsFirstLaunchImpl>().as<IIsFirstLaunch>().singleInstance();
    builder.registerType<LaunchAtLogin>().as<ILaunchAtLogin>().singleInstance();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<SimpleAudioPlayer, ISimpleAudioPlayer>())
        .as<ISimpleAudioPlayer>();
    LOG(INFO) << __PRETTY_FUNCTION__
              << ": no hotkey or external-stimulus libraries yet; their controllers are not registered";
}
}
