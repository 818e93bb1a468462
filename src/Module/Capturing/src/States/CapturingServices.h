#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"

#include <functional>
#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;
class IPowerManager;
class ISettingsManager;
}
namespace Korvel::Time
{
class IDurationTimer;
}
namespace Korvel::Rv
{
class AudioController;
class ConvertationSettings;
class GlobalHotkeyGuard;
class GlobalHotkeyManager;
class HotkeySettings;
class ICaptureControllerEx;
class ICaptureDurationLimitSettings;
class ICaptureOverlayManager;
class ICaptureSettingsController;
class ICounterSettings;
class IDeviceMonitor;
class IDurationLimiter;
class IExternalStimulusHandler;
class IProjectManager;
class IScheduler;
class IScreenshotTaker;
class IUiSettings;
class PathsSettings;
class PrivacyMonitor;
class ProductSettings;
}
namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}
namespace Korvel::Rv::Service::AreaSelector
{
class ISelector;
}
namespace Korvel::Rv::Service::ScreenPrompt
{
class IScreenPromptManager;
}
namespace Korvel::Rv::Service::AgentInformerController
{
class IAgentInformerController;
}
namespace Korvel::Rv::UI
{
class AudioComponentInstallHelper;
class AutoSwitchCaptureMethodHelper;
class CaptureDockMenu;
class CaptureTrayIcon;
class CaptureTrayIconBlocker;
class MainMenuBar;
class ParentProvider;
}
namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::Module::Capturing
{
// What a capturing state works with: the module's actions, the capture engine and the services
// around a recording, and the two pre-start chains. The factory fills it from the container.
struct CapturingServices
{
    NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    NotNull<std::shared_ptr<IExternalStimulusHandler>> externalStimulus;
    NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    NotNull<std::shared_ptr<HotkeySettings>> hotkeySettings;
    NotNull<std::shared_ptr<GlobalHotkeyManager>> hotkeyManager;
    NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
    NotNull<std::shared_ptr<AudioController>> audioController;
    NotNull<std::shared_ptr<IDeviceMonitor>> deviceMonitor;
    NotNull<std::shared_ptr<App::IPowerManager>> powerManager;
    NotNull<std::shared_ptr<IDurationLimiter>> durationLimiter;
    NotNull<std::shared_ptr<ICaptureControllerEx>> captureController;
    NotNull<std::shared_ptr<IProjectManager>> projectManager;
    NotNull<std::shared_ptr<Time::IDurationTimer>> durationTimer;
    NotNull<std::shared_ptr<ICounterSettings>> counterSettings;
    NotNull<std::shared_ptr<ICaptureDurationLimitSettings>> durationLimitSettings;
    // The record scheduler, told when the recording starts and ends.
    NotNull<std::shared_ptr<IScheduler>> scheduler;
    NotNull<std::shared_ptr<App::ILinksManager>> linksManager;
    NotNull<std::shared_ptr<App::ISettingsManager>> settingsManager;
    NotNull<std::shared_ptr<Rv::UI::ActionsController::ActionsController>> actionsController;
    NotNull<std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>> trayIconBlocker;
    // The module's area selector: the interactive selection and the frame around a recording.
    NotNull<std::shared_ptr<Service::AreaSelector::ISelector>> selector;
    NotNull<std::shared_ptr<Service::ScreenPrompt::IScreenPromptManager>> screenPrompt;
    NotNull<std::shared_ptr<ICaptureOverlayManager>> overlayManager;
    NotNull<std::shared_ptr<Rv::UI::AudioComponentInstallHelper>> audioComponentInstaller;
    // Held for the recording's time: no road of the state shows its notice.
    NotNull<std::shared_ptr<Rv::UI::AutoSwitchCaptureMethodHelper>> captureMethodSwitch;
    NotNull<std::shared_ptr<Service::AgentInformerController::IAgentInformerController>> agentInformer;
    NotNull<std::shared_ptr<Tracking::IStatisticsManager>> statistics;
    // The application-wide menu surfaces and what the state's own menus are built with.
    NotNull<std::shared_ptr<Rv::UI::MainMenuBar>> mainMenuBar;
    NotNull<std::shared_ptr<Rv::UI::CaptureDockMenu>> dockMenu;
    NotNull<std::shared_ptr<Rv::UI::CaptureTrayIcon>> trayIcon;
    NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    NotNull<std::shared_ptr<ProductSettings>> productSettings;
    NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    // Stills during a recording: the screen grabber and the JPEG quality of the settings.
    NotNull<std::shared_ptr<IScreenshotTaker>> screenshotTaker;
    NotNull<std::shared_ptr<ConvertationSettings>> convertationSettings;
    // The recording's sound: the audio settings and the permissions the audio observer reads.
    NotNull<std::shared_ptr<ICaptureSettingsController>> captureSettings;
    NotNull<std::shared_ptr<PrivacyMonitor>> privacyMonitor;
    std::function<std::unique_ptr<IChecker>()> checkerFactory;
    std::function<std::unique_ptr<IPreparer>()> preparerFactory;
};
}
