/*
 * Forwards the public face of the configuring state to its hidden implementation and decides from
 * a preset's flags how the capture area comes up. An activation first puts the shared selector
 * into a known quiet condition, then shows a fixed area, stays in the tray or lets the user
 * select. The two shutdowns differ in what happens to the selector and both end the state for
 * good: a later activation is refused. The implementation is complete in this file, which the
 * unique pointer needs for creating and deleting it.
 */
#include "States/Configuring.h"

#include "Preset/Preset.h"
#include "States/ConfiguringImpl.h"

#include "AreaSelector/ISelector.h"

namespace Korvel::Rv::Module::Capturing
{
// The braces fill the struct by position, so the order here must follow the order of its members;
// one left off at the end would silently become a null pointer.
Configuring::Configuring(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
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
                         const std::shared_ptr<ICursorPositionProvider>& cursorPositionProvider)
    : m_impl(std::make_unique<Impl>(
          ConfiguringCollaborators{selector, captureSettingsController, linksManager, audioController, privacyMonitor,
                                   deviceMonitor, globalHotkeyManager, hotkeySettings, statisticsManager,
                                   screenPromptManager, externalStimulusHandler, customizationManager,
                                   productSettings, lookAndFeelManager, accessibilityHelper, actionsController,
                                   audioComponentInstallHelper, mainMenuBar, captureDockMenu, captureTrayIcon,
                                   captureTrayIconBlocker, globalHotkeyGuard, parentProvider,
                                   applicationSettingsManager, cursorPositionProvider},
          this))
{
}

// Does nothing after an earlier shutdown. That matters after ShutdownForRecording: the selector it
// left on the screen is not hidden again here.
Configuring::~Configuring()
{
    Shutdown();
}

bool Configuring::ActivatePreset(const Preset& preset)
{
    // Tested before the selector is touched, because after a shutdown the selector may already
    // serve the capturing state.
    if (m_impl->IsShutDown())
        return false;
    // The selector starts every preset quiet and hidden, with the menus out of reach.
    const auto selector = m_impl->GetSelector();
    selector->SetFreeze(false, false);
    selector->SetStaysAboveOnTop(false);
    selector->SetBlinkingEnabled(false);
    selector->SetVisible(false);
    m_impl->EnableMenu(false);

    const Preset::Area area = preset.GetArea();
    // The fixed rectangle is tested first: a preset with both area flags shows its rectangle, and
    // the hidden flag is passed along with it.
    if (area.flags & Preset::FixedRect)
    {
        m_impl->ShowFixedArea(area.rect, preset.IsHidden());
        return true;
    }
    if ((area.flags & Preset::UserSelection) && preset.IsHidden())
    {
        // Started hidden in the tray: no selection over the desktop; the menus and the tray
        // lead on from here.
        m_impl->StayHidden();
        return true;
    }
    if (area.flags & Preset::UserSelection)
    {
        // The comparison turns the flag's bit into a plain bool: set gives true and the prompt
        // comes before the selection.
        m_impl->SelectPresetArea((area.flags & Preset::ScreenPromptFirst) != 0);
        return true;
    }
    // The preset is refused, but by now the selector has been hidden and the menus disabled.
    return false;
}

void Configuring::Shutdown()
{
    m_impl->Shutdown(Impl::Selector::Hidden);
}

void Configuring::ShutdownForRecording()
{
    m_impl->Shutdown(Impl::Selector::KeptShown);
}
}
