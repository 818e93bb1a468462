/*
 * Carries the configuring state's collaborators in one value from the public constructor to the
 * implementation, which copies the pointers it needs into its own members. Forward declarations
 * are enough, as a shared pointer to an incomplete type can be held and copied; code that calls
 * through one has to include the real header.
 */
#pragma once

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;
}
namespace Korvel::Rv
{
class AudioController;
class GlobalHotkeyGuard;
class GlobalHotkeyManager;
class HotkeySettings;
class IApplicationSettingsManager;
class ICaptureSettingsController;
class ICursorPositionProvider;
class IDeviceMonitor;
class IExternalStimulusHandler;
class PrivacyMonitor;
class ProductSettings;
namespace Tracking
{
class IStatisticsManager;
}
namespace Service::AreaSelector
{
class ISelector;
}
namespace Service::ScreenPrompt
{
class IScreenPromptManager;
}
namespace UI
{
class AudioComponentInstallHelper;
class CaptureDockMenu;
class CaptureTrayIcon;
class CaptureTrayIconBlocker;
class MainMenuBar;
class ParentProvider;
namespace ActionsController
{
// The namespace and the class share one name, so the type is written with that name twice.
class ActionsController;
}
}
}

namespace Korvel::Rv::Module::Capturing
{
class AccessibilityHelper;

// What the configuring state works with, in the order the state is made with them.
struct ConfiguringCollaborators
{
    // The order of the members is part of the contract, because Configuring fills the struct with
    // a braced list. Insert a new member at the same place in both.
    std::shared_ptr<Service::AreaSelector::ISelector> selector;
    std::shared_ptr<ICaptureSettingsController> captureSettingsController;
    std::shared_ptr<App::ILinksManager> linksManager;
    std::shared_ptr<AudioController> audioController;
    std::shared_ptr<PrivacyMonitor> privacyMonitor;
    std::shared_ptr<IDeviceMonitor> deviceMonitor;
    std::shared_ptr<GlobalHotkeyManager> globalHotkeyManager;
    std::shared_ptr<HotkeySettings> hotkeySettings;
    std::shared_ptr<Tracking::IStatisticsManager> statisticsManager;
    std::shared_ptr<Service::ScreenPrompt::IScreenPromptManager> screenPromptManager;
    std::shared_ptr<IExternalStimulusHandler> externalStimulusHandler;
    std::shared_ptr<App::ICustomizationManager> customizationManager;
    std::shared_ptr<ProductSettings> productSettings;
    std::shared_ptr<App::ILookAndFeelManager> lookAndFeelManager;
    // The one member that may be null, so test it before use.
    std::shared_ptr<AccessibilityHelper> accessibilityHelper;
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> actionsController;
    std::shared_ptr<Rv::UI::AudioComponentInstallHelper> audioComponentInstallHelper;
    std::shared_ptr<Rv::UI::MainMenuBar> mainMenuBar;
    std::shared_ptr<Rv::UI::CaptureDockMenu> captureDockMenu;
    std::shared_ptr<Rv::UI::CaptureTrayIcon> captureTrayIcon;
    // Kept beside the icon because the implementation makes a new guard from it each time the
    // menus are disabled.
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> captureTrayIconBlocker;
    std::shared_ptr<GlobalHotkeyGuard> globalHotkeyGuard;
    std::shared_ptr<Rv::UI::ParentProvider> parentProvider;
    std::shared_ptr<IApplicationSettingsManager> applicationSettingsManager;
    std::shared_ptr<ICursorPositionProvider> cursorPositionProvider;
};
}
