/*
 * Registers the controllers that act for the whole application: audio, global hotkeys, files,
 * settings, logging, privacy and external stimuli. Small adapter classes let the libraries reach
 * process-wide objects, such as the application object and the login launcher, through narrow
 * interfaces. The adapters keep no state of their own and ask the real object at each call.
 * Registration creates none of these objects; the factories and the hotkey activation run later,
 * when the container resolves them.
 */
#include "Vistrel/IoCBuilder.h"

#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/ExternalStimulusGateway.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Hotkey/HotkeySettingsUpdater.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "MM/SimpleAudioPlayer.h"
#include "SettingsController/IAccelerationSwitch.h"
#include "SettingsController/ILaunchAtLogin.h"
#include "UtilApp/AutoLauncherApp.h"
#include "UtilMM/AccelerationHelper.h"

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
// May return null, after logging an error, so a caller has to test the result. The two adapters
// below turn null into an empty identifier and into "not the first launch".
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
        // The null test comes first, so without the program's application object the answer is
        // false and nothing is dereferenced.
        return application && application->IsFirstLaunch();
    }
};

// Launch at login as the settings controller needs it, through the process-wide launcher of the
// running program.
class LaunchAtLogin : public ILaunchAtLogin
{
public:
    // Nothing is cached here: each query goes to the launcher, and the bool results of adding and
    // removing are handed back unchanged.
    bool IsInStartup() override { return Korvel::Util::AutoLauncherApp::Instance().IsInStartup(); }
    bool AddToStartup() override { return Korvel::Util::AutoLauncherApp::Instance().AddToStartup(); }
    bool RemoveFromStartup() override { return Korvel::Util::AutoLauncherApp::Instance().RemoveFromStartup(); }
};

// The settings controller's accelerator switch: the media core's codec policies, installed and
// saved into the store.
class CodecPolicyAccelerationSwitch : public IAccelerationSwitch
{
public:
    void SetAccelerationEnabled(int type, bool enabled, App::ISettingsManager& store) override
    {
        // The Rv:: prefix is needed: the plain name would find this member function first and hide
        // the free function. The cast does not check its value, so `type` must be a number of an
        // AcceleratorType.
        Rv::SetAccelerationEnabled(static_cast<AcceleratorType>(type), enabled, store);
    }
};

QKeySequence PortableKeySequence(const std::string& text)
{
    // PortableText does not depend on the interface language, so a stored "Ctrl+Shift+R" reads the
    // same under any locale. An empty text gives an empty key sequence.
    return QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
}

// Runs once, when the container creates the hotkey manager: the recording and screenshot hotkeys
// of the settings. Later changes reach the manager through the hotkey-settings updater.
void RegisterStoredHotkeys(Hypodermic::ComponentContext& context, const std::shared_ptr<GlobalHotkeyManager>& manager)
{
    const Korvel::NotNull<std::shared_ptr<HotkeySettings>> settings = context.resolve<HotkeySettings>();
    const QKeySequence startStop = PortableKeySequence(settings->GetGlobalHotkeyStartStopCapture());
    const QKeySequence pauseResume = PortableKeySequence(settings->GetGlobalHotkeyPauseResumeCapture());
    const QKeySequence screenshot = PortableKeySequence(settings->GetGlobalHotkeyTakeScreenshot());
    // A hotkey stored as empty text is still passed on, as an empty sequence, so the manager hears
    // of all three identifiers.
    manager->RegisterHotkey(Hotkey::CAPTURE_START_STOP, startStop);
    manager->RegisterHotkey(Hotkey::CAPTURE_PAUSE_RESUME, pauseResume);
    manager->RegisterHotkey(Hotkey::TAKE_SCREENSHOT, screenshot);
}
}

void ConfigureApplicationControllers(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder
        .registerInstanceFactory(WeakSingletonFactory<AudioController>([](Hypodermic::ComponentContext& context) {
            // The settings and the audio provider are resolved when the controller is created, not
            // at registration. Their own registrations may therefore be added to the builder after
            // this one.
            const auto settings = context.resolve<CaptureAudioSettings>();
            const auto provider = context.resolve<IAudioProvider>();
            return std::make_shared<AudioController>(settings, provider);
        }))
        .as<IAudioReaderFactory>()
        .asSelf();
    // The activation hook runs on a finished manager. Without singleInstance each resolution would
    // build another manager and register the same three hotkeys again.
    builder.registerType<GlobalHotkeyManager>().singleInstance().onActivated(&RegisterStoredHotkeys);
    builder.registerType<GlobalHotkeyGuard>().singleInstance();
    builder.registerType<Hotkey::HotkeySettingsUpdater>().singleInstance();
    // Has no singleInstance, so each resolution of IFileManager gives a new object; don't rely on
    // shared state in it.
    builder.registerType<FileManager>().as<IFileManager>();
    builder
        .registerInstanceFactory(
            WeakSingletonAutowireableFactory<AutowireableTypeWrapper<SettingsController>, SettingsController>())
        .as<ISettingsWatcher>()
        .asSelf();
    // Log levels belong to the whole process, so one helper per container looks after them.
    builder.registerType<Util::LoggingHelper>().singleInstance();
    builder.registerInstanceFactory(
        WeakSingletonAutowireableFactory<AutowireableTypeWrapper<PrivacyMonitor>, PrivacyMonitor>());
    builder.registerType<ISessionIdImpl>().as<ISessionId>().singleInstance();
    builder.registerType<IsFirstLaunchImpl>().as<IIsFirstLaunch>().singleInstance();
    builder.registerType<LaunchAtLogin>().as<ILaunchAtLogin>().singleInstance();
    builder.registerType<CodecPolicyAccelerationSwitch>().as<IAccelerationSwitch>().singleInstance();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<SimpleAudioPlayer, ISimpleAudioPlayer>())
        .as<ISimpleAudioPlayer>();
    // Both interfaces and the class itself lead to one object, so the code that feeds the gateway
    // and the code that handles its stimuli meet in the same instance.
    builder.registerType<ExternalStimulusGateway>()
        .as<ExternalStimulus::IGateway>()
        .as<IExternalStimulusHandler>()
        .asSelf()
        .singleInstance();
}
}
