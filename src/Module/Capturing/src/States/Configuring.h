#pragma once

#include "States/ConfiguringCollaborators.h"

#include <QObject>

#include <memory>

namespace Korvel::Rv::Module::Capturing
{
class Preset;

// The recording module before a recording: puts the capture area on the desktop (a fixed one,
// or one the user drags out), shows the configuring panels beside it and asks the module to
// start a recording of that area or to leave. GUI thread.
class Configuring : public QObject
{
    Q_OBJECT
public:
    // Every collaborator but the accessibility helper is required (std::logic_error otherwise).
    Configuring(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                const std::shared_ptr<ICaptureSettingsController>& captureSettingsController,
                const std::shared_ptr<App::ILinksManager>& linksManager,
                const std::shared_ptr<AudioController>& audioController,
                const std::shared_ptr<PrivacyMonitor>& privacyMonitor,
                const std::shared_ptr<IDeviceMonitor>& deviceMonitor,
                const std::shared_ptr<GlobalHotkeyManager>& globalHotkeyManager,
                const std::shared_ptr<HotkeySettings>& hotkeySettings,
                const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
                const std::shared_ptr<Service::ScreenPrompt::IScreenPromptManager>& screenPromptManager,
                const std::shared_ptr<IExternalStimulusHandler>& externalStimulusHandler,
                const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                const std::shared_ptr<ProductSettings>& productSettings,
                const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeelManager,
                const std::shared_ptr<AccessibilityHelper>& accessibilityHelper,
                const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actionsController,
                const std::shared_ptr<Rv::UI::AudioComponentInstallHelper>& audioComponentInstallHelper,
                const std::shared_ptr<Rv::UI::MainMenuBar>& mainMenuBar,
                const std::shared_ptr<Rv::UI::CaptureDockMenu>& captureDockMenu,
                const std::shared_ptr<Rv::UI::CaptureTrayIcon>& captureTrayIcon,
                const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& captureTrayIconBlocker,
                const std::shared_ptr<GlobalHotkeyGuard>& globalHotkeyGuard,
                const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                const std::shared_ptr<IApplicationSettingsManager>& applicationSettingsManager,
                const std::shared_ptr<ICursorPositionProvider>& cursorPositionProvider);
    ~Configuring() override;

    // Shows the preset's area (fixed, or selected by the user) and brings the state up; false for
    // a preset whose area is neither.
    bool ActivatePreset(const Preset& preset);

    // Takes the state off the screen and out of the menus, actions and hotkeys at once; it then
    // does nothing more and may be deleted later (also from inside one of its own emissions).
    // The destructor does the same when it has not been done.
    void Shutdown();
    // The same when the recording of the state's area follows at once: the area selector, shared
    // with the capturing state, stays on the screen, frozen and no longer on top, for that state
    // to take over, instead of leaving the screen and coming back a moment later.
    void ShutdownForRecording();

signals:
    void CloseRequested();
    void StartCaptureRequested();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
