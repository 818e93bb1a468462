#pragma once

#include "States/Configuring.h"
#include "States/ConfiguringCollaborators.h"

#include "Menus/ConfiguringMenus.h"
#include "Observers/AudioDeviceObserver.h"
#include "Observers/CameraObserver.h"
#include "Observers/HotkeySettingsObserver.h"
#include "States/AreaSelectorObserver.h"
#include "States/ConfiguringToggles.h"

#include "AreaSelector/Area.h"
#include "AreaSelector/FullscreenSelectingHandler.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include <QMap>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

class QAction;

namespace Korvel::Rv::Service::AreaSelector
{
class AnchorPositioningStrategy;
class AreaInfoItem;
}

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class ConfiguringPanelItem;
}

// Everything the configuring state shows besides the selector itself (the area information, the
// panels, the menus) and the wiring of its actions, hotkey, panels and toggles. GUI thread.
class Configuring::Impl : public QObject
{
public:
    using SelectionDone = std::function<void(bool, const Service::AreaSelector::Area&)>;

    Impl(const ConfiguringCollaborators& collaborators, Configuring* owner);
    ~Impl() override;

    // Menus, Dock menu and tray icon: enabled, or disabled with the tray icon blocked.
    void EnableMenu(bool enable);
    // The actions and the start hotkey reach the state from now on (once per activation).
    void LinkConnectsOnConfiguringActivate();
    void BlockExternalStimulusActions();
    void UnblockExternalStimulusActions();
    void ExecExternalStimulusActions();
    void LinkAudioComponentInstallHelper();
    void UnlinkAudioComponentInstallHelper();

    // A fixed area: shows it (corrected onto the desktop) and brings the state up.
    void ShowFixedArea(const QRect& rect, bool hidden);
    // Nothing shows, the menus, the tray and the actions are active.
    void StayHidden();
    // The user drags out the area, after the accessibility question and the screen prompt.
    void SelectPresetArea(bool withScreenPrompt);
    void StartSelectingArea(const SelectionDone& done);
    // Selects the area anew while the panels are shown; any outcome returns to the panels.
    void SelectArea();
    // True when the accessibility request was shown and accepted; false also when the state was
    // left while it was open (the caller then returns at once).
    bool AskForAccessibilityAccess(bool withScreenPrompt);

    // Takes everything off the screen (the area selector too, unless it is kept shown for the
    // recording that follows) and out of the menus, actions and hotkeys; idempotent.
    enum class Selector
    {
        Hidden,
        KeptShown
    };
    void Shutdown(Selector selector);
    bool IsShutDown() const { return m_shutDown; }
    const std::shared_ptr<Service::AreaSelector::ISelector>& GetSelector() const { return m_selector.get(); }

private:
    void RunActivationSequence(bool enableMenu);
    void OnPresetSelectionDone(bool accepted);
    void FillActionsForwarder();
    void LinkPanel(Tracking::IStatisticsManager& statistics);
    void PlaceItems();
    void SetItemsVisible(bool visible);
    void EmitCloseRequested();
    void EmitStartCaptureRequested();

    Configuring* m_owner;
    NotNull<std::shared_ptr<Rv::UI::ParentProvider>> m_parentProvider;
    NotNull<std::shared_ptr<Service::AreaSelector::ISelector>> m_selector;
    NotNull<std::shared_ptr<ICaptureSettingsController>> m_captureSettings;
    NotNull<std::shared_ptr<GlobalHotkeyManager>> m_hotkeyManager;
    NotNull<std::shared_ptr<Service::ScreenPrompt::IScreenPromptManager>> m_screenPrompt;
    NotNull<std::shared_ptr<IExternalStimulusHandler>> m_externalStimulus;
    NotNull<std::shared_ptr<App::ICustomizationManager>> m_customization;
    std::shared_ptr<Service::AreaSelector::AnchorPositioningStrategy> m_positioning;
    std::shared_ptr<AccessibilityHelper> m_accessibilityHelper;
    NotNull<std::shared_ptr<Rv::UI::ActionsController::ActionsController>> m_actions;
    NotNull<std::shared_ptr<Rv::UI::AudioComponentInstallHelper>> m_audioComponentInstallHelper;
    std::shared_ptr<Rv::UI::MainMenuBar> m_mainMenuBar;
    std::shared_ptr<Rv::UI::CaptureDockMenu> m_dockMenu;
    UI::ConfiguringMenuBar m_menuBar;
    UI::ConfiguringDockMenu m_configuringDockMenu;
    UI::ConfiguringTrayMenu m_trayMenu;
    std::shared_ptr<Rv::UI::CaptureTrayIcon> m_trayIcon;
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> m_trayIconBlocker;
    std::unique_ptr<Rv::UI::CaptureTrayIconBlockerGuard> m_trayIconBlockerGuard;
    Service::AreaSelector::FullscreenSelectingHandler m_fullscreenSelectingHandler;
    Service::AreaSelector::AreaInfoItem* m_areaInfoItem;
    UI::ConfiguringPanelItem* m_panel;
    NotNull<std::shared_ptr<GlobalHotkeyGuard>> m_hotkeyGuard;
    AudioDeviceObserver m_audioDeviceObserver;
    CameraObserver m_cameraObserver;
    AreaSelectorObserver m_areaSelectorObserver;
    HotkeySettingsObserver m_hotkeySettingsObserver;
    ConfiguringToggles m_toggles;
    QMetaObject::Connection m_actionConnection;
    QMetaObject::Connection m_hotkeyConnection;
    QMap<QString, std::function<void(QAction*)>> m_actionsForwader;
    bool m_shutDown = false;
};
}
