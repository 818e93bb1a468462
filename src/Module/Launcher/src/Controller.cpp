/*
 * Runs the launcher as one module of the program: it turns sidebar buttons, menu actions and
 * global hotkeys into requests to the runner's handler, and installs or removes the launcher's
 * menus as the module becomes active or inactive. Impl holds the shared services and the
 * launcher's own sidebar and menus. The sidebar and action links are made once, when the first
 * handler is set, while the hotkey link lives only from DoActivate to DoDeactivate, with a pause
 * during the feature request dialog. Preset hotkeys work only after PublishPresetStorage has
 * supplied a storage.
 */
#include "Korvel/Rv/Module/Launcher/Controller.h"

#include "UtilUI/CaptureTrayIconBlockerGuard.h"
#include "FeatureRequestPlacement.h"

#include "ActionsController/ActionsController.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "Feedback/IFeedbackController.h"
#include "Korvel/App/GlobalHotkey.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/Launcher/Factory.h"
#include "Korvel/Rv/Module/Launcher/LauncherActions.h"
#include "Korvel/Rv/Module/Launcher/LauncherMenus.h"
#include "Korvel/Rv/UI/FeatureRequestWindow.h"
#include "Korvel/Rv/UI/Sidebar.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "ParentProvider/ParentProvider.h"
#include "RvUiMenu/CommonActions.h"
#include "Tutorial/ITutorialManager.h"
#include "UiCapturePreset/PresetQAction.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"
#include "UtilUI/WindowHelpers.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMetaObject>

#include <functional>

namespace Korvel::Rv::Module::Launcher
{
namespace
{
// Sent along with the text of a feature request as its source.
const QString FEATURE_REQUEST_SOURCE = QStringLiteral("RequestFeatureFromSidebar");

// Passes the two hotkey changes the launcher shows on to functions; ignores the others.
class HotkeySettingsObserver : public IHotkeySettingsObserver
{
public:
    void OnGlobalHotkeyStartStopCaptureChanged(const std::string& text) override { onStartStopCaptureChanged(text); }
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string&) override {}
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string&) override {}
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string& text) override { onTakeScreenshotChanged(text); }
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string&) override {}
    void OnHotkeyForFastPresetChanged(const std::string&, const std::string&) override {}
    void OnHotkeyEnableStateChanged(bool) override {}

    // Both functions start as empty lambdas rather than as empty std::function objects, which
    // would throw std::bad_function_call if a change arrived before Impl has set them.
    std::function<void(const std::string&)> onTakeScreenshotChanged = [](const std::string&) {};
    std::function<void(const std::string&)> onStartStopCaptureChanged = [](const std::string&) {};
};

// A preset starts only when it exists and is available.
void ActivateIfAvailable(const std::shared_ptr<const CapturePreset::IPreset>& preset)
{
    // The null check comes first, so a hotkey or a tray action without a preset ends here without
    // effect.
    if (preset && preset->IsAvailable())
        preset->Activate();
}
}

// The state and links behind Controller. Many lambdas and the registered observer hold its
// address, so it must stay where it was allocated.
struct Controller::Impl
{
    // Fetches the actions controller, one menu of each kind and the sidebar from the factory, then
    // wires the hotkey texts. The handler is still unset here, so sidebar and action links wait
    // for SetSpecificHandler.
    Impl(Controller* owner, const std::shared_ptr<Factory>& factory, const std::shared_ptr<HotkeySettings>& hotkeys,
         const std::shared_ptr<GlobalHotkeyManager>& hotkeyManager,
         const std::shared_ptr<UI::ParentProvider>& parents,
         const std::shared_ptr<UI::WindowPositionHelper>& positions,
         const std::shared_ptr<IExternalStimulusHandler>& stimulus, const std::shared_ptr<UI::MainMenuBar>& menuBar,
         const std::shared_ptr<UI::CaptureTrayIcon>& tray, const std::shared_ptr<UI::CaptureTrayIconBlocker>& blocker,
         const std::shared_ptr<UI::CaptureDockMenu>& dock,
         const std::shared_ptr<UI::AudioComponentInstallHelper>& audioHelper,
         const std::shared_ptr<Service::Tutorial::ITutorialManager>& tutorials,
         const std::shared_ptr<Service::Feedback::IFeedbackController>& feedback)
        : owner(owner)
        , factory(factory)
        , actionsController(this->factory->GetActionController())
        , hotkeySettings(hotkeys)
        , globalHotkeyManager(hotkeyManager)
        , parentProvider(parents)
        , windowPositionHelper(positions)
        , externalStimulusHandler(stimulus)
        , launcherMenuBar(this->factory->GetMenuBar())
        , mainMenuBar(menuBar)
        , trayIcon(tray)
        , trayIconBlocker(blocker)
        , dockMenu(dock)
        , launcherTrayMenu(this->factory->GetTrayMenu())
        , launcherDockMenu(this->factory->GetDockMenu())
        , audioComponentInstallHelper(audioHelper)
        , tutorialManager(tutorials)
        , feedbackController(feedback)
        , sidebar(this->factory->CreateSidebar())
    {
        // Actions answered by the launcher itself; LinkActions hands any other id to the runner.
        // Showing the window goes straight to the owner and so works without a handler, while the
        // other entries do nothing until one is set.
        actionsForwader = {
            {UI::Action::ACTION_QUIT, [this] { Ask(&IHandler::CloseRequest); }},
            {UI::Action::ACTION_SHOW_ACTIVE_WINDOW, [this] { this->owner->ShowActiveWindow(); }},
            {Action::ACTION_TAKE_SCREENSHOT, [this] { Ask(&IHandler::ScreenshotRequest); }},
            {Action::ACTION_START_RECORD, [this] { Ask(&IHandler::CaptureRequest); }},
            {Action::ACTION_OPEN_LIBRARY_FILES, [this] { Ask(&IHandler::EditorRequest); }},
            {Action::ACTION_SCHEDULER_PREFERENCES,
             [this] {
                 if (handler)
                     handler->ShowSettingsDialogPage(IHandler::Scheduler);
             }},
        };
        // One hotkey text feeds two places: the sidebar's tooltip and the shortcut of the matching
        // launcher action.
        hotkeyObserver.onTakeScreenshotChanged = [this](const std::string& text) {
            UpdateHotkeyText(text, Action::ACTION_TAKE_SCREENSHOT,
                             [this](const QString& native) { sidebar->UpdateTextGlobalHotkeyTakeScreenshot(native); });
        };
        hotkeyObserver.onStartStopCaptureChanged = [this](const std::string& text) {
            UpdateHotkeyText(text, Action::ACTION_START_RECORD, [this](const QString& native) {
                sidebar->UpdateTextGlobalHotkeyStartStopCapture(native);
            });
        };
        // The functions must be in place before this registration. The observer reports changes
        // only, so the two calls after it bring in the texts that are already set; without them
        // tooltips and shortcuts would stay blank until the user edits a hotkey.
        hotkeySettings->RegisterEventHandler(&hotkeyObserver);
        hotkeyObserver.onStartStopCaptureChanged(hotkeySettings->GetGlobalHotkeyStartStopCapture());
        hotkeyObserver.onTakeScreenshotChanged(hotkeySettings->GetGlobalHotkeyTakeScreenshot());
    }

    ~Impl()
    {
        // This connection has the shared hotkey manager as its context object, so it would not end
        // with Impl, and its lambda would then use a dead pointer.
        QObject::disconnect(hotkeyConnection);
        // The settings object is shared and was given the address of a member, which must be
        // withdrawn before that member is destroyed.
        hotkeySettings->UnregisterEventHandler(&hotkeyObserver);
    }

    // A request to the runner's launcher handler; nothing before the runner has given one.
    void Ask(void (IHandler::*request)())
    {
        // Takes a pointer to a member function so that buttons, actions and hotkeys share this one
        // null check.
        if (handler)
            (handler->*request)();
    }

    // Stored hotkeys are in Qt's portable form, and the sidebar wants the form the user knows. For
    // example, "Ctrl+R" becomes the Command symbol followed by R on macOS. An empty text gives an
    // empty sequence, which blanks the sidebar text and removes the action's shortcut.
    void UpdateHotkeyText(const std::string& text, const QString& actionId,
                          const std::function<void(const QString&)>& sidebarText)
    {
        const QKeySequence sequence = QKeySequence::fromString(QString::fromUtf8(text.c_str()), QKeySequence::PortableText);
        sidebarText(sequence.toString(QKeySequence::NativeText));
        // The lookup may yield null for an id the controller does not have; the sidebar text is
        // updated even then.
        if (QAction* action = actionsController->GetActionById(actionId))
            action->setShortcut(sequence);
    }

    void LinkSidebar()
    {
        // The window is both sender and context object in the links below, so they end with the
        // sidebar, which Impl owns.
        UI::Sidebar* window = sidebar.get();
        QObject::connect(window, &UI::Sidebar::CloseRequest, window, [this](UI::Sidebar::CloseReason reason) {
            // Closing has two meanings. WindowCloseEvent (1) asks the runner to close, whereas
            // CloseButtonClicked (0) only hides the sidebar and leaves the program running with
            // its tray icon.
            if (reason == UI::Sidebar::WindowCloseEvent)
                Ask(&IHandler::CloseRequest);
            else
                OnLauncherHide();
        });
        QObject::connect(window, &UI::Sidebar::OpenCaptureModuleRequest, window, [this] { Ask(&IHandler::CaptureRequest); });
        QObject::connect(window, &UI::Sidebar::OpenScreenshotModuleRequest, window,
                         [this] { Ask(&IHandler::ScreenshotRequest); });
        QObject::connect(window, &UI::Sidebar::OpenEditorModuleRequest, window, [this] { Ask(&IHandler::EditorRequest); });
        QObject::connect(window, &UI::Sidebar::AddFeaturesRequested, window, [this] { RequestFeature(); });
    }

    void LinkActions()
    {
        UI::ActionsController::ActionsController* controller = actionsController.get().get();
        // The direct connection runs the lambda inside the emission, so the action has been
        // handled by the time the signal call returns.
        QObject::connect(
            controller, &UI::ActionsController::ActionsController::ActionTriggered, controller,
            [this](const QString& id) {
                const auto found = actionsForwader.constFind(id);
                if (found != actionsForwader.constEnd())
                {
                    // The copy keeps the callable alive for the whole call, whatever the request
                    // does to the map, and nothing of this object is touched after it returns.
                    const std::function<void()> forward = found.value();
                    forward();
                    return;
                }
                // Reached for ids that are not in the map. They travel to the runner as UTF-8, and
                // are dropped while there is no handler.
                if (handler)
                    static_cast<Module::IHandler*>(handler)->ProcessAction(id.toUtf8().toStdString());
            },
            Qt::DirectConnection);
    }

    void LinkPresetStorage()
    {
        // The lambda captures nothing, so the tray menu may keep it without depending on the
        // lifetime of Impl.
        launcherTrayMenu->SetPresetActivateCallback([](CapturePreset::PresetQAction* action) {
            if (action)
                ActivateIfAvailable(action->GetPreset());
        });
    }

    void SetupTrayMenu() { trayIcon->SetTrayMenu(launcherTrayMenu->GetMenuData()); }

    // Every link follows a disconnect of the kept connection, so one press makes one request
    // however often the launcher was activated.
    void LinkGlobalHotkeys()
    {
        QObject::disconnect(hotkeyConnection);
        GlobalHotkeyManager* manager = globalHotkeyManager.get().get();
        // The connection handle is kept because DoDeactivate, RequestFeature and the destructor
        // each have to cut this one link without touching other listeners of the shared manager.
        hotkeyConnection = QObject::connect(
            manager, &Korvel::App::GlobalHotkeyManager::HotkeyTriggered, manager,
            [this](const Korvel::App::GlobalHotkey& hotkey) { OnHotkey(hotkey.GetId()); }, Qt::DirectConnection);
    }

    // The two fixed ids are tested first, and any other id is looked up as a preset id. Presets
    // start directly, without the handler; before a storage is published such a hotkey has no
    // effect.
    void OnHotkey(const QString& id)
    {
        if (id == Hotkey::CAPTURE_START_STOP)
            Ask(&IHandler::CaptureRequest);
        else if (id == Hotkey::TAKE_SCREENSHOT)
            Ask(&IHandler::ScreenshotRequest);
        else if (presetStorage)
            ActivateIfAvailable(presetStorage->Get(id.toUtf8().toStdString()));
    }

    void LinkAudioComponentInstallHelper()
    {
        // The helper is shared with the rest of the program, so each registration made on
        // activation is matched by UnlinkAudioComponentInstallHelper on deactivation. Both look
        // the actions up by the same ids.
        audioComponentInstallHelper->RegisterAction(
            actionsController->GetActionById(UI::Action::ACTION_INSTALL_AUDIO_COMPONENT),
            UI::AudioComponentInstallHelper::Install);
        audioComponentInstallHelper->RegisterAction(
            actionsController->GetActionById(UI::Action::ACTION_UNINSTALL_AUDIO_COMPONENT),
            UI::AudioComponentInstallHelper::Uninstall);
    }

    void UnlinkAudioComponentInstallHelper()
    {
        audioComponentInstallHelper->UnregisterAction(
            actionsController->GetActionById(UI::Action::ACTION_INSTALL_AUDIO_COMPONENT));
        audioComponentInstallHelper->UnregisterAction(
            actionsController->GetActionById(UI::Action::ACTION_UNINSTALL_AUDIO_COMPONENT));
    }

    void OnLauncherHide()
    {
        // Goes through SetUiState, so Hidden is also stored as the sidebar's state. The tray
        // tutorial follows once the window is gone, to show where the launcher went, and is
        // skipped if it was shown before.
        sidebar->SetUiState(UI::Hidden);
        if (!tutorialManager->WasShownEarlier(Service::Tutorial::ITutorialManager::TrayIcon))
            tutorialManager->Show(Service::Tutorial::ITutorialManager::TrayIcon, {});
    }

    void RequestFeature()
    {
        // The window lives on the stack with the sidebar as its parent, so it is destroyed at the
        // end of this method, before the sidebar could delete it. It is declared outside the inner
        // block because its text is read after exec has returned.
        UI::FeatureRequestWindow window(sidebar.get());
        CentreOnSidebarScreen(window, sidebar->geometry());
        std::string details;
        int result = QDialog::Rejected;
        {
            // The guard lives for this block only, so its hold on the tray icon ends before the
            // text is read and sent.
            UI::CaptureTrayIconBlockerGuard trayBlock(trayIconBlocker);
            // exec runs a nested event loop in which hotkeys would still arrive. With the link
            // cut, a press cannot start a recording or a screenshot while the user is typing.
            QObject::disconnect(hotkeyConnection);
            result = window.exec();
            // Inside the window another module may have taken over (a scheduled recording):
            // the hotkeys are the launcher's again only while it is active.
            if (owner->IsActivated())
                LinkGlobalHotkeys();
        }
        if (result != QDialog::Accepted)
            return;
        const QString text = window.GetFeatureDetails();
        // Only accepted, non-empty text is sent, exactly as it was typed.
        if (!text.isEmpty())
            feedbackController->SendFeatureRequest(text, FEATURE_REQUEST_SOURCE);
    }

    // The Controller that owns this Impl, so the pointer stays valid for as long as Impl exists.
    Controller* owner;
    // Must be declared ahead of actionsController, the menus and the sidebar: members are
    // initialized in declaration order, and those call the factory. The constructor writes
    // this->factory because a parameter has the same name.
    Korvel::NotNull<std::shared_ptr<Factory>> factory;
    Korvel::NotNull<std::shared_ptr<UI::ActionsController::ActionsController>> actionsController;
    Korvel::NotNull<std::shared_ptr<HotkeySettings>> hotkeySettings;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyManager>> globalHotkeyManager;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<UI::WindowPositionHelper>> windowPositionHelper;
    Korvel::NotNull<std::shared_ptr<IExternalStimulusHandler>> externalStimulusHandler;
    Korvel::NotNull<std::shared_ptr<LauncherMenuBar>> launcherMenuBar;
    Korvel::NotNull<std::shared_ptr<UI::MainMenuBar>> mainMenuBar;
    Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIcon>> trayIcon;
    Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIconBlocker>> trayIconBlocker;
    Korvel::NotNull<std::shared_ptr<UI::CaptureDockMenu>> dockMenu;
    Korvel::NotNull<std::shared_ptr<LauncherTrayMenu>> launcherTrayMenu;
    Korvel::NotNull<std::shared_ptr<LauncherDockMenu>> launcherDockMenu;
    Korvel::NotNull<std::shared_ptr<UI::AudioComponentInstallHelper>> audioComponentInstallHelper;
    Korvel::NotNull<std::shared_ptr<Service::Tutorial::ITutorialManager>> tutorialManager;
    Korvel::NotNull<std::shared_ptr<Service::Feedback::IFeedbackController>> feedbackController;
    // Not owned. It is null until PublishPresetStorage, and the storage must then outlive its use
    // by the preset hotkeys.
    const CapturePreset::IStorage* presetStorage = nullptr;
    // Not owned, and null until SetSpecificHandler. It is read at the time of each request, so
    // replacing it redirects the existing links.
    IHandler* handler = nullptr;
    std::unique_ptr<UI::Sidebar> sidebar;
    HotkeySettingsObserver hotkeyObserver;
    QMetaObject::Connection hotkeyConnection;
    QMap<QString, std::function<void()>> actionsForwader;
    bool linked = false;
};

Controller::Controller(const std::shared_ptr<Factory>& factory, const std::shared_ptr<HotkeySettings>& hotkeySettings,
                       const std::shared_ptr<GlobalHotkeyManager>& globalHotkeyManager,
                       const std::shared_ptr<UI::ParentProvider>& parentProvider,
                       const std::shared_ptr<UI::WindowPositionHelper>& windowPositionHelper,
                       const std::shared_ptr<IExternalStimulusHandler>& externalStimulusHandler,
                       const std::shared_ptr<UI::MainMenuBar>& mainMenuBar,
                       const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
                       const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
                       const std::shared_ptr<UI::CaptureDockMenu>& dockMenu,
                       const std::shared_ptr<UI::AudioComponentInstallHelper>& audioComponentInstallHelper,
                       const std::shared_ptr<Service::Tutorial::ITutorialManager>& tutorialManager,
                       const std::shared_ptr<Service::Feedback::IFeedbackController>& feedbackController)
    : m_impl(new Impl(this, factory, hotkeySettings, globalHotkeyManager, parentProvider, windowPositionHelper,
                      externalStimulusHandler, mainMenuBar, trayIcon, trayIconBlocker, dockMenu,
                      audioComponentInstallHelper, tutorialManager, feedbackController))
{
}

// Defined here, where Impl is a complete type.
Controller::~Controller() = default;

bool Controller::CanBeDeactivated() const
{
    return true;
}

void Controller::RegisterCapturePresets(CapturePreset::IStorage&)
{
}

// May be called again with another storage: the pointer, the tray menu's presets and the callback
// are all set anew. The tray menu also receives the hotkey settings.
void Controller::PublishPresetStorage(const CapturePreset::IStorage& storage)
{
    m_impl->presetStorage = &storage;
    m_impl->launcherTrayMenu->LoadPresets(storage, m_impl->hotkeySettings);
    m_impl->LinkPresetStorage();
}

bool Controller::CanQuit() const
{
    return true;
}

// Until the first call the sidebar's buttons and the actions lead nowhere. A null handler is
// accepted and silences the requests while the links stay in place.
void Controller::SetSpecificHandler(IHandler* handler)
{
    m_impl->handler = handler;
    // Linked once: a later call only replaces the handler the links ask.
    if (m_impl->linked)
        return;
    m_impl->linked = true;
    m_impl->LinkSidebar();
    m_impl->LinkActions();
}

void Controller::ShowActiveWindow()
{
    // Unfolds a compacted sidebar and brings back a hidden one, since SetUiState shows and raises
    // the window for Maximized.
    m_impl->sidebar->SetUiState(UI::Maximized);
    m_impl->windowPositionHelper->UpdatePreviousPosition(m_impl->sidebar.get());
}

UI::Sidebar* Controller::GetSidebar() const
{
    return m_impl->sidebar.get();
}

void Controller::DoActivate()
{
    DoActivate(ActivationContext());
}

// Installs menus, hotkeys and audio actions first, because both ways of starting need them; only
// then does it decide whether the sidebar appears. DoDeactivate undoes these steps, so a new step
// here needs its counterpart there.
void Controller::DoActivate(const ActivationContext& context)
{
    Impl& impl = *m_impl;
    impl.mainMenuBar->SetMenu(impl.launcherMenuBar->GetMenuData());
    // There is no global menu bar: the sidebar carries the menus' actions for their shortcuts.
    impl.mainMenuBar->AddHost(impl.sidebar.get());
    impl.dockMenu->SetDockMenu(impl.launcherDockMenu->GetMenuData());
    impl.SetupTrayMenu();
    impl.LinkGlobalHotkeys();
    impl.LinkAudioComponentInstallHelper();

    UI::Sidebar* sidebar = impl.sidebar.get();
    // A start in the tray ends here: the sidebar is hidden, is not pushed as a parent for other
    // windows, and no onboarding is shown. The menus and hotkeys set up above already work, so the
    // user can reach the launcher without its window.
    if (context.runState == HiddenInTray)
    {
        sidebar->SetUiState(UI::Hidden);
        impl.windowPositionHelper->UpdatePreviousPosition(sidebar);
        impl.externalStimulusHandler->ExecSelectionActions();
        return;
    }
    impl.parentProvider->PushIndirectParent(sidebar, UI::ParentProvider::Positioning::WidgetScreenCenter,
                                            UI::ParentProvider::TaskbarIcon::No,
                                            UI::ParentProvider::StaysOnTop::AsWidget);
    // Otherwise the sidebar's own state decides: Maximized (0) and Compacted (1) are shown, Hidden
    // (2) stays hidden.
    const UI::SidebarUiState state = sidebar->GetUiState();
    const bool visible = state == UI::Maximized || state == UI::Compacted;
    if (visible)
        UI::Util::ShowRaisedWindow(sidebar);
    else
        UI::Util::HideWindow(sidebar);
    // Onboarding needs a visible sidebar. If it is hidden now, the tutorial is not shown, so a
    // later activation can still offer it.
    if (visible && !impl.tutorialManager->WasShownEarlier(Service::Tutorial::ITutorialManager::Onboarding))
        impl.tutorialManager->Show(Service::Tutorial::ITutorialManager::Onboarding, {});
    // Comes last on this path as on the tray path, so that the selected actions run with the
    // launcher's menus, hotkeys and window state already in place.
    impl.externalStimulusHandler->ExecSelectionActions();
}

void Controller::DoDeactivate()
{
    Impl& impl = *m_impl;
    impl.mainMenuBar->SetMenu({});
    impl.mainMenuBar->RemoveHost(impl.sidebar.get());
    impl.dockMenu->ResetDockMenu();
    impl.trayIcon->ResetTrayMenu();
    // Also matters to RequestFeature: if the module is deactivated while that dialog is open, the
    // link stays cut, because it is restored only for an active launcher.
    QObject::disconnect(impl.hotkeyConnection);
    impl.UnlinkAudioComponentInstallHelper();
    impl.parentProvider->RemoveParent(impl.sidebar.get());
    // Hides the window without SetUiState(Hidden), the call that would store Hidden as the user's
    // choice. The next activation asks for the state again to decide what to show.
    UI::Util::HideWindow(impl.sidebar.get());
}
}
