/*
 * Drives the state in which the user sets up a recording: it places the panels around the capture
 * area, feeds menus, actions and hotkeys into handlers, and asks its owner to start or to close.
 * The constructor builds and links everything but leaves it hidden; the activation sequence then
 * connects the actions and fills the menus. Shutdown undoes these links on the shared services
 * once, and later calls have no effect. Requests from the panel, the actions and the hotkey all
 * pass through two emitting functions that fall silent after a shutdown.
 */
#include "States/ConfiguringImpl.h"

#include "Actions/CaptureModuleActions.h"
#include "Audio/SoundErrorHandler.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "ActionsController/ActionsController.h"
#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/ISelector.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "Korvel/App/GlobalHotkey.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "ParentProvider/ParentProvider.h"
#include "RvUiMenu/CommonActions.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"

#include <QAction>
#include <QGraphicsScene>

namespace Korvel::Rv::Module::Capturing
{
namespace Action = UI::Action;
namespace CommonAction = Rv::UI::Action;
using Service::AreaSelector::AnchorPositioningStrategy;
using Service::AreaSelector::ISelectorKeyObserver;

namespace
{
// The actions the state enables when it becomes active.
const QStringList& ActionList()
{
    // Built at the first call and not at program start, so it does not depend on the order in
    // which the files initialise their constants.
    static const QStringList ids = {CommonAction::ACTION_CHECK_FOR_UPDATES,
                                    CommonAction::ACTION_PREFERENCES,
                                    CommonAction::ACTION_INSTALL_AUDIO_COMPONENT,
                                    CommonAction::ACTION_UNINSTALL_AUDIO_COMPONENT,
                                    CommonAction::MENU_LANGUAGE,
                                    CommonAction::MENU_KEYSTROKES,
                                    CommonAction::MENU_CURSOR,
                                    Action::ACTION_SELECT_CAPTURE_AREA,
                                    Action::ACTION_OPEN_LIBRARY_FILES};
    return ids;
}

// The constructor sets this property on all actions and Shutdown empties it, so the actions tell
// which state they are serving.
const QString STATE_PROPERTY = QStringLiteral("state");
}

// Some initialisers call through m_selector and m_captureSettings. Members are initialised in the
// order of their declaration, so these two must stay declared ahead of the members that use them.
// The owner is a plain back pointer and not a QObject parent, since Configuring already owns this
// object through a unique pointer.
Configuring::Impl::Impl(const ConfiguringCollaborators& c, Configuring* owner)
    : QObject(nullptr)
    , m_owner(owner)
    , m_parentProvider(c.parentProvider)
    , m_selector(c.selector)
    , m_captureSettings(c.captureSettingsController)
    , m_hotkeyManager(c.globalHotkeyManager)
    , m_screenPrompt(c.screenPromptManager)
    , m_externalStimulus(c.externalStimulusHandler)
    , m_customization(c.customizationManager)
    , m_positioning(std::make_shared<AnchorPositioningStrategy>())
    , m_accessibilityHelper(c.accessibilityHelper)
    , m_actions(c.actionsController)
    , m_audioComponentInstallHelper(c.audioComponentInstallHelper)
    , m_mainMenuBar(c.mainMenuBar)
    , m_dockMenu(c.captureDockMenu)
    , m_menuBar(c.actionsController, c.productSettings, c.lookAndFeelManager, c.customizationManager)
    , m_configuringDockMenu(c.actionsController)
    , m_trayMenu(c.actionsController, c.customizationManager)
    , m_trayIcon(c.captureTrayIcon)
    , m_trayIconBlocker(c.captureTrayIconBlocker)
    // The tray icon stays blocked until the menus are first enabled.
    , m_trayIconBlockerGuard(std::make_unique<Rv::UI::CaptureTrayIconBlockerGuard>(c.captureTrayIconBlocker))
    , m_fullscreenSelectingHandler(m_selector->GetDesktopView(), c.applicationSettingsManager, c.cursorPositionProvider,
                                   std::string())
    , m_areaInfoItem(new Service::AreaSelector::AreaInfoItem(nullptr))
    , m_panel(new UI::ConfiguringPanelItem(nullptr))
    , m_hotkeyGuard(c.globalHotkeyGuard)
    , m_audioDeviceObserver(c.audioController, std::make_shared<SoundErrorHandler>(c.linksManager),
                            m_captureSettings->GetAudioSettings(), c.privacyMonitor, c.parentProvider)
    , m_cameraObserver(c.deviceMonitor, c.privacyMonitor, m_captureSettings->GetWebCameraSettings(), c.parentProvider)
    , m_areaSelectorObserver(c.selector, m_captureSettings->GetVideoSettings())
    , m_hotkeySettingsObserver(c.hotkeySettings)
    , m_toggles(c.actionsController, m_captureSettings->GetCursorSettings(), m_captureSettings->GetKeyboardSettings())
{
    FillActionsForwarder();
    m_actions->SetPropertiesForAllActions({{STATE_PROPERTY, QStringLiteral("Configuring")}});
    // Hidden before the items are attached to the selector's scene, so nothing shows up before an
    // activation asks for it.
    SetItemsVisible(false);
    m_audioDeviceObserver.SetConfiguringPanel(m_panel);
    m_cameraObserver.SetConfiguringPanel(m_panel);
    m_hotkeySettingsObserver.SetConfiguringPanel(m_panel);
    // The statistics manager is needed only while linking and is not stored, so its null check is
    // made here and not by a member.
    LinkPanel(*NotNull<std::shared_ptr<Tracking::IStatisticsManager>>(c.statisticsManager).get());
    m_toggles.UpdateMenu();
    m_toggles.LinkActionsController(this);
    LinkAudioComponentInstallHelper();
}

Configuring::Impl::~Impl()
{
    // Without effect when a shutdown has already run, so a selector kept for the recording stays
    // on the screen.
    Shutdown(Selector::Hidden);
    // The items are deleted by the event loop: this may run inside one of their own emissions.
    // They stay in the scene, hidden, until then: a graphics widget inside an item group that is
    // taken out of the scene and deleted afterwards leaves the scene's focus chain pointing at
    // it, and the next state's items would be added to that chain.
    m_panel->deleteLater();
    m_areaInfoItem->deleteLater();
}

// Makes the connections that last as long as the panels do. The connections to the actions and the
// hotkeys are made separately at each activation.
void Configuring::Impl::LinkPanel(Tracking::IStatisticsManager& statistics)
{
    m_toggles.LinkPanel(m_panel, this);
    connect(m_areaInfoItem, &Service::AreaSelector::AreaInfoItem::RequestAreaChange, this,
            [this](const QSize& size) { m_selector->RequestAreaSize(size); });
    connect(&m_fullscreenSelectingHandler, &Service::AreaSelector::FullscreenSelectingHandler::RequestArea, this,
            [this](const QRect& rect) { m_selector->RequestArea(rect); });
    // The buttons go through the same two functions as the menu actions and the hotkey, so the
    // shutdown test covers them too.
    connect(m_panel, &UI::ConfiguringPanelItem::StartCaptureButtonClicked, this, [this] { EmitStartCaptureRequested(); });
    connect(m_panel, &UI::ConfiguringPanelItem::CloseRequest, this, [this] { EmitCloseRequested(); });

    // The cast selects the observer side of an object that has other bases as well; Shutdown
    // unregisters with the same cast, so the same pointer is named both times.
    m_selector->RegisterEventHandler(static_cast<ISelectorKeyObserver*>(m_areaInfoItem));
    m_selector->RegisterEventHandler(static_cast<ISelectorKeyObserver*>(&m_fullscreenSelectingHandler));
    m_fullscreenSelectingHandler.SetFullscreenHotkeyActivated(true);
    PlaceItems();
    statistics.AttachQObject(m_panel);
    // Makes the panel a parent for dialogs; Shutdown takes it back before the panel is hidden.
    m_parentProvider->PushIndirectParent(m_panel->GetIndirectParent(), Rv::UI::ParentProvider::Positioning(1),
                                         Rv::UI::ParentProvider::TaskbarIcon(1), Rv::UI::ParentProvider::StaysOnTop(2));
}

// The area information above the area's right end, the panels around the area as they choose.
void Configuring::Impl::PlaceItems()
{
    m_selector->SetPositioningStrategy(m_positioning);
    m_selector->AttachGraphicsItem(m_areaInfoItem);
    m_positioning->ApplyPosition(m_areaInfoItem, AnchorPositioningStrategy::Positioning(0x136));
    m_selector->AttachGraphicsItem(m_panel);
    // The panel is passed twice, once as the graphics item to be placed and once as the QObject it
    // also is.
    m_positioning->ApplyPosition(static_cast<QGraphicsItem*>(m_panel), static_cast<QObject*>(m_panel),
                                 AnchorPositioningStrategy::Positioning(0x120));
}

// Fills the table that maps an action's id to its handler. The connection made at activation looks
// each triggered id up here, so a new action needs an entry and no connection of its own.
void Configuring::Impl::FillActionsForwarder()
{
    const auto close = [this](QAction*) { EmitCloseRequested(); };
    const auto start = [this](QAction*) { EmitStartCaptureRequested(); };
    // Acts on a visible selector alone, so a state that was started hidden is not brought up by
    // this action.
    m_actionsForwader.insert(CommonAction::ACTION_SHOW_ACTIVE_WINDOW, [this](QAction*) {
        if (m_selector->IsVisible())
            m_selector->SetVisible(true);
    });
    m_actionsForwader.insert(Action::ACTION_BACK_TO_LAUNCHER, close);
    m_actionsForwader.insert(CommonAction::ACTION_QUIT, close);
    m_actionsForwader.insert(Action::ACTION_START_RECORD, start);
    m_actionsForwader.insert(Action::ACTION_TRAY_START_RECORD, start);
    m_actionsForwader.insert(Action::ACTION_SELECT_CAPTURE_AREA, [this](QAction*) { SelectArea(); });
    // Both recording actions set one common record type. Unchecking either of them gives none:
    // with all keystrokes on, unchecking that action does not fall back to hotkeys only.
    m_actionsForwader.insert(Action::ACTION_RECORD_HOTKEYS, [this](QAction* action) {
        m_toggles.OnRequestRecordTypeChange(action->isChecked() ? RecordKeystrokesHotkeysOnly : RecordKeystrokesNone);
    });
    m_actionsForwader.insert(Action::ACTION_RECORD_KEYSTROKES, [this](QAction* action) {
        m_toggles.OnRequestRecordTypeChange(action->isChecked() ? RecordKeystrokesAll : RecordKeystrokesNone);
    });
    const auto cursor = m_captureSettings->GetCursorSettings();
    // Makes a handler out of a setter. For ACTION_SHOW_CURSOR, a trigger that leaves the action
    // checked ends in SetCursorEnabled(true). The settings are captured by the handler, so it does
    // not depend on this function's local variable.
    const auto toCursor = [cursor](void (CaptureCursorSettings::*set)(bool)) {
        return [cursor, set](QAction* action) { ((*cursor).*set)(action->isChecked()); };
    };
    m_actionsForwader.insert(Action::ACTION_SHOW_CURSOR, toCursor(&CaptureCursorSettings::SetCursorEnabled));
    m_actionsForwader.insert(Action::ACTION_USE_MOUSE_CLICK_SOUND, toCursor(&CaptureCursorSettings::SetUseClickSounds));
    m_actionsForwader.insert(Action::ACTION_HIGHLIGHT_CLICKS, toCursor(&CaptureCursorSettings::SetClicksHighlightEnabled));
    m_actionsForwader.insert(Action::ACTION_HIGHLIGHT_CURSOR, toCursor(&CaptureCursorSettings::SetCursorHighlightEnabled));
}

// Switches the menu bar, the dock menu and the tray icon together. The menu bar is set in both
// cases, disabled or not, while the dock menu is removed when disabling.
void Configuring::Impl::EnableMenu(bool enable)
{
    m_menuBar.setEnabled(enable);
    m_mainMenuBar->SetMenu(m_menuBar.GetMenuData());
    if (enable)
    {
        m_dockMenu->SetDockMenu(m_configuringDockMenu.GetMenuData());
        // Destroying the guard releases this state's block on the tray icon.
        m_trayIconBlockerGuard.reset();
        return;
    }
    m_dockMenu->ResetDockMenu();
    // The new guard exists before the old one goes, so the icon is never unblocked in between.
    auto guard = std::make_unique<Rv::UI::CaptureTrayIconBlockerGuard>(m_trayIconBlocker);
    // After the swap the local variable holds the old guard, which is destroyed when the function
    // returns.
    m_trayIconBlockerGuard.swap(guard);
}

void Configuring::Impl::LinkConnectsOnConfiguringActivate()
{
    // Each activation links once: a pair left from an earlier activation would deliver every
    // action and hotkey twice.
    disconnect(m_actionConnection);
    disconnect(m_hotkeyConnection);
    // The handle is kept so that the next activation or the shutdown can cut exactly this
    // connection. The controller is shared, and its other listeners must stay connected.
    m_actionConnection = connect(m_actions.get().get(), &Rv::UI::ActionsController::ActionsController::ActionTriggered,
                                 this, [this](const QString& id) {
                                     const auto handler = m_actionsForwader.constFind(id);
                                     // Actions without an entry in the table are ignored here.
                                     if (handler != m_actionsForwader.constEnd())
                                         handler.value()(m_actions->GetActionById(id));
                                 });
    m_hotkeyConnection = connect(m_hotkeyManager.get().get(), &App::GlobalHotkeyManager::HotkeyTriggered, this,
                                 [this](const App::GlobalHotkey& hotkey) {
                                     // The hotkey means both start and stop; in this state nothing
                                     // is being recorded, so it can only ask for a start.
                                     if (hotkey.GetId() == Hotkey::CAPTURE_START_STOP)
                                         EmitStartCaptureRequested();
                                 });
}

// Ordinary and selection actions are blocked together here and released together below, so a
// caller cannot leave one of the two behind.
void Configuring::Impl::BlockExternalStimulusActions()
{
    m_externalStimulus->BlockActions();
    m_externalStimulus->BlockSelectionActions();
}

void Configuring::Impl::UnblockExternalStimulusActions()
{
    m_externalStimulus->UnblockActions();
    m_externalStimulus->UnblockSelectionActions();
}

void Configuring::Impl::ExecExternalStimulusActions()
{
    m_externalStimulus->ExecActions();
    m_externalStimulus->ExecSelectionActions();
}

// The actions belong to the shared controller and not to this state, so the registration has to be
// undone by its counterpart during Shutdown.
void Configuring::Impl::LinkAudioComponentInstallHelper()
{
    m_audioComponentInstallHelper->RegisterAction(m_actions->GetActionById(CommonAction::ACTION_INSTALL_AUDIO_COMPONENT),
                                                  Rv::UI::AudioComponentInstallHelper::Install);
    m_audioComponentInstallHelper->RegisterAction(
        m_actions->GetActionById(CommonAction::ACTION_UNINSTALL_AUDIO_COMPONENT),
        Rv::UI::AudioComponentInstallHelper::Uninstall);
}

void Configuring::Impl::UnlinkAudioComponentInstallHelper()
{
    m_audioComponentInstallHelper->UnregisterAction(
        m_actions->GetActionById(CommonAction::ACTION_INSTALL_AUDIO_COMPONENT));
    m_audioComponentInstallHelper->UnregisterAction(
        m_actions->GetActionById(CommonAction::ACTION_UNINSTALL_AUDIO_COMPONENT));
}

// Brings the menus and actions into the configuring condition and can run more than once. Without
// enableMenu the menu bar, the dock menu and the block on the tray icon stay as they are, while
// the tray menu and the actions are still set up.
void Configuring::Impl::RunActivationSequence(bool enableMenu)
{
    LinkConnectsOnConfiguringActivate();
    if (enableMenu)
        EnableMenu(true);
    m_trayIcon->SetTrayMenu(m_trayMenu.GetMenuData());
    m_actions->EnableActions(ActionList(), true);
    // Pause is visible but disabled and resume is hidden. All four are set explicitly, so the
    // result does not depend on what an earlier recording left in the shared actions.
    m_actions->EnableActions({Action::ACTION_PAUSE_RECORD}, false);
    m_actions->EnableActions({Action::ACTION_TRAY_PAUSE_RECORD}, false);
    m_actions->EnableActions({CommonAction::ACTION_HIDE_ITSELF}, true);
    m_actions->GetActionById(Action::ACTION_PAUSE_RECORD)->setVisible(true);
    m_actions->GetActionById(Action::ACTION_TRAY_PAUSE_RECORD)->setVisible(true);
    m_actions->GetActionById(Action::ACTION_RESUME_RECORD)->setVisible(false);
    m_actions->GetActionById(Action::ACTION_TRAY_RESUME_RECORD)->setVisible(false);
}

void Configuring::Impl::SetItemsVisible(bool visible)
{
    m_areaInfoItem->setVisible(visible);
    m_panel->setVisible(visible);
}

// The signal is the last statement, so a slot may shut the state down, or schedule its deletion,
// without a member being used afterwards.
void Configuring::Impl::EmitCloseRequested()
{
    if (!m_shutDown)
        emit m_owner->CloseRequested();
}

// Like its counterpart above, this stays silent once the state is shut down, for example when a
// late click on the panel is still delivered.
void Configuring::Impl::EmitStartCaptureRequested()
{
    if (!m_shutDown)
        emit m_owner->StartCaptureRequested();
}

// Leaves the shared services ready for the next state. The two variants differ in a single step,
// whether the selector is hidden; it is frozen and taken from the top in both.
void Configuring::Impl::Shutdown(Selector selector)
{
    if (m_shutDown)
        return;
    // Set before anything is undone, so a call back into Shutdown from one of the steps returns at
    // once and no request is emitted meanwhile.
    m_shutDown = true;
    m_actions->SetPropertiesForAllActions({{STATE_PROPERTY, QString()}});
    disconnect(m_actionConnection);
    disconnect(m_hotkeyConnection);
    // The panel stops being the parent of dialogs first: the helper window standing in for it
    // follows every hide of the panel with a round of its own native window.
    m_parentProvider->RemoveParent(m_panel->GetIndirectParent());
    SetItemsVisible(false);
    UnlinkAudioComponentInstallHelper();
    // The handler is told to stop before it is unregistered, the reverse of the order used in
    // LinkPanel.
    m_fullscreenSelectingHandler.SetFullscreenHotkeyActivated(false);
    m_selector->UnregisterEventHandler(static_cast<ISelectorKeyObserver*>(&m_fullscreenSelectingHandler));
    m_selector->UnregisterEventHandler(static_cast<ISelectorKeyObserver*>(m_areaInfoItem));
    m_selector->SetFreeze(true, false);
    m_selector->SetStaysAboveOnTop(false);
    if (selector == Selector::Hidden)
        m_selector->SetVisible(false);
    // The selector may stay visible for the next state, so it must not go on placing things by
    // this state's strategy.
    m_selector->SetPositioningStrategy({});
    m_trayIcon->ResetTrayMenu();
    m_dockMenu->ResetDockMenu();
    m_externalStimulus->OnModuleDeactivating();
}
}
