/*
 * Builds the editor's window, menus, actions and converter once, then ties them to the program's
 * shared menu bar, tray, dock and hotkeys while the module is active. Menu actions, hotkeys and
 * window signals meet in a few methods here. Recording, screenshots, preset hotkeys and closing
 * with unsaved changes first pass through ShowDialogIfHasUnsavedChanges, and then reach the
 * handler or the preset. Dialogs run nested event loops in which the window or the whole Impl may
 * go away, so code that resumes after one checks for that before it touches a member.
 */
#include "EditingImpl.h"

#include "ActionsController/ActionsController.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "Korvel/App/GlobalHotkey.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "Korvel/Rv/Converting/ConvertationStrategies.h"
#include "Korvel/Rv/Converting/VideoConverterManager.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Editing/Factory.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/URLKeys.h"
#include "Korvel/Util/WindowUtils.h"
#include "ParentProvider/ParentProvider.h"
#include "RvUiMenu/CommonActions.h"
#include "RvUiWidgets/CustomTitleBar.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlockerGuard.h"
#include "UtilUI/MainMenuBar.h"
#include "UtilUI/WindowHelpers.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Editing
{
namespace
{
// The actions the module carries out itself; the other common ones go to the runner.
const QStringList LOCAL_ACTIONS = {Rv::UI::Action::ACTION_QUIT, Rv::UI::Action::ACTION_SHOW_ACTIVE_WINDOW,
                                   UI::Action::ACTION_START_RECORD, UI::Action::ACTION_TAKE_SCREENSHOT};

// Reads Qt's portable form, such as "Ctrl+Shift+R", which does not depend on the user's language.
// An empty text gives an empty sequence, and setting that takes the shortcut off the action.
QKeySequence KeySequenceOf(const std::string& text)
{
    return QKeySequence::fromString(QString::fromUtf8(text.c_str()), QKeySequence::PortableText);
}

// A capture preset starts only when it exists and is available.
void ActivateIfAvailable(const std::shared_ptr<const CapturePreset::IPreset>& preset)
{
    if (preset && preset->IsAvailable())
        preset->Activate();
}
}

// In the body a bare name such as factory or hotkeySettings means the parameter, which hides the
// member of the same name. The lambdas outlive this call, so they capture `this` and reach members
// through it; owner is written this->owner for that reason.
Editing::Impl::Impl(
    Editing* owner, const std::shared_ptr<Factory>& factory,
    const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
    const std::shared_ptr<IProjectManager>& projectManager,
    const std::shared_ptr<Korvel::App::ISettingsManager>& settingsManager,
    const std::shared_ptr<PathsSettings>& pathsSettings,
    const std::shared_ptr<ConvertationSettings>& convertationSettings,
    const std::shared_ptr<IConverterFactory>& converterFactory, const std::shared_ptr<IUiSettings>& uiSettings,
    const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer, const std::shared_ptr<IFileManager>& fileManager,
    const std::shared_ptr<Korvel::App::ILinksOpener>& linksOpener,
    const std::shared_ptr<Service::Sharing::SharingManager>& sharingManager,
    const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
    const std::shared_ptr<Rv::UI::WindowPositionHelper>& windowPositionHelper,
    const std::shared_ptr<IExternalStimulusHandler>& externalStimulusHandler,
    const std::shared_ptr<Rv::UI::MainMenuBar>& mainMenuBar, const std::shared_ptr<Rv::UI::CaptureTrayIcon>& trayIcon,
    const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
    const std::shared_ptr<Rv::UI::CaptureDockMenu>& dockMenu, const std::shared_ptr<HotkeySettings>& hotkeySettings,
    const std::shared_ptr<GlobalHotkeyManager>& globalHotkeyManager,
    const std::shared_ptr<Rv::UI::AutoSwitchCaptureMethodHelper>& autoSwitchCaptureMethodHelper,
    const std::shared_ptr<Rv::UI::AudioComponentInstallHelper>& audioComponentInstallHelper,
    const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
    const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard)
    : owner(owner)
    , factory(factory)
    , customization(customization)
    , projectManager(projectManager)
    , settingsManager(settingsManager)
    , pathsSettings(pathsSettings)
    , sharingManager(sharingManager)
    , parentProvider(parentProvider)
    , windowPositionHelper(windowPositionHelper)
    , convertationSettings(convertationSettings)
    , externalStimulusHandler(externalStimulusHandler)
    , hotkeySettings(hotkeySettings)
    , globalHotkeyManager(globalHotkeyManager)
    , linksOpener(linksOpener)
    , mainMenuBar(mainMenuBar)
    , trayIcon(trayIcon)
    , trayIconBlocker(trayIconBlocker)
    , dockMenu(dockMenu)
    , hotkeyGuard(hotkeyGuard)
    , autoSwitchCaptureMethodHelper(autoSwitchCaptureMethodHelper)
    , audioComponentInstallHelper(audioComponentInstallHelper)
{
    // The common actions are kept apart from the editor's own, because only common ones may later
    // be forwarded to the handler.
    const QVector<Rv::UI::Action::ActionContext> common = Rv::UI::Action::GetCommonActionParameters();
    QVector<Rv::UI::Action::ActionContext> contexts = common;
    contexts += UI::Action::GetEditorModuleActionParameters();
    actionsController =
        std::make_shared<Rv::UI::ActionsController::ActionsController>(contexts, customization, statistics);

    // The two menus and the window are created with the same controller, so it has to exist before
    // them, and one ActionTriggered link covers what they trigger.
    trayMenu = this->factory->CreateEditorWindowTrayMenu(actionsController);
    editorDockMenu = this->factory->CreateEditorWindowDockMenu(actionsController);
    editorWindow = this->factory->CreateEditorWindow(actionsController);

    // LOCAL_ACTIONS has to list the same ids as the actionsForwader map below. An id found only in
    // the list would be neither run here nor forwarded; an id found only in the map would still
    // run here, because OnActionTriggered looks there first.
    for (const Rv::UI::Action::ActionContext& context : common)
        if (!LOCAL_ACTIONS.contains(context.id))
            forwardedActionIds.append(context.id);

    actionsForwader = {
        {Rv::UI::Action::ACTION_QUIT,
         [this] {
             // Quitting from the editor's menu closes the editor; the program goes on.
             if (editorWindow)
                 editorWindow->close();
         }},
        {Rv::UI::Action::ACTION_SHOW_ACTIVE_WINDOW, [this] { this->owner->ShowActiveWindow(); }},
        {UI::Action::ACTION_START_RECORD, [this] { OnActionStartRecordTriggered(); }},
        {UI::Action::ACTION_TAKE_SCREENSHOT, [this] { OnActionTakeScreenshotTriggered(); }},
    };

    auto progress = std::make_shared<ConvertationProgressStrategy>(settingsManager, parentProvider);
    auto result = std::make_shared<ConvertationResultStrategy>(uiSettings, parentProvider, audioPlayer, fileManager);
    auto error = std::make_shared<ConvertationErrorStrategy>(uiSettings, parentProvider, audioPlayer);
    convertingManager.RegisterConvertingManagerInstance(
        std::make_shared<VideoConverterManager>(converterFactory, progress, result, error));
    // The window is the context of this connection, so the reaction ends with the window even if
    // Impl lives on.
    connect(&convertingManager, &ConvertingManager::ConvertingFinished, editorWindow.data(),
            [this](const ConvertationContext& context, IConverterObserver::StopReason reason) {
                OnConvertingFinished(context, reason);
            });

    // Makes one callback per action id. The action is looked up at the time of the call, and an id
    // the controller does not know is skipped.
    const auto shortcutSetter = [this](const QString& actionId) {
        return [this, actionId](const std::string& text) {
            if (QAction* action = actionsController->GetActionById(actionId))
                action->setShortcut(KeySequenceOf(text));
        };
    };
    hotkeySettingsObserver.onTakeScreenshotChanged = shortcutSetter(UI::Action::ACTION_TAKE_SCREENSHOT);
    hotkeySettingsObserver.onStartStopCaptureChanged = shortcutSetter(UI::Action::ACTION_START_RECORD);
    // The observer is registered by address, so the destructor has to unregister it before the
    // member goes away.
    this->hotkeySettings->RegisterEventHandler(&hotkeySettingsObserver);

    // Handlers run from here meet a module that is not finished: specificHandler is still null and
    // none of the Link methods has been called. The language change is posted afterwards, so it is
    // delivered by a later pass of the event loop; postEvent takes ownership of the event, hence
    // the plain new.
    QCoreApplication::processEvents();
    if (QMenu* menu = trayMenu->GetMenuData())
        QCoreApplication::postEvent(menu, new QEvent(QEvent::LanguageChange));
    Rv::UI::CustomTitleBar::ApplyToWidget(editorWindow.data());
}

Editing::Impl::~Impl()
{
    // QObject's destructor would also drop these connections, but only after the members are
    // destroyed. Cutting them first keeps their lambdas from running on members that are already
    // gone.
    QObject::disconnect(hotkeyTriggeredConnection);
    QObject::disconnect(sharingFinishedConnection);
    QObject::disconnect(openSettingsTabConnection);
    hotkeySettings->UnregisterEventHandler(&hotkeySettingsObserver);
    // The window is not deleted on the spot: one of its own dialogs may still be on the call stack
    // and has to return first.
    if (editorWindow)
        editorWindow->deleteLater();
}

// Takes the request as a member pointer, for example &IHandler::CloseRequest, and reads the
// handler at the time of the call. Links made earlier thus follow a replaced handler, and without
// a handler the request is dropped.
void Editing::Impl::Ask(void (IHandler::*request)())
{
    if (specificHandler)
        (specificHandler->*request)();
}

void Editing::Impl::LinkProjectEditor()
{
    UI::EditorWindow* window = editorWindow.data();
    if (!window)
        return;
    // A window that has closed asks to leave at once; the signal below it, for a close with
    // unsaved changes, puts the question first and asks only if the answer allows it.
    connect(window, &UI::EditorWindow::WindowClosed, this, [this] { Ask(&IHandler::CloseRequest); });
    connect(window, &UI::EditorWindow::CloseWithUnsavedChangesRequested, this, [this] {
        ShowDialogIfHasUnsavedChanges([this] { Ask(&IHandler::CloseRequest); });
    });
    connect(window, &UI::EditorWindow::SaveButtonClicked, this, [this] { OnSaveButtonClicked(); });
    connect(window, &UI::EditorWindow::OpenInEditorRequsted, this,
            [this] { linksOpener->OpenLink(URLKeys::SIBLING_EDITOR_URL_editor); });
    connect(window, &UI::EditorWindow::NewTakeScreenshotRequested, this, [this] { OnActionTakeScreenshotTriggered(); });
    connect(window, &UI::EditorWindow::RemoveProjectRequested, this, [this](const QString& path) { DeleteProject(path); });
    connect(window, &UI::EditorWindow::ShareRequested, this,
            [this](Service::Sharing::Type type) { OnShareRequested(type); });
    connect(window, &UI::EditorWindow::NewRecordScreenRequested, this, [this] { OnActionStartRecordTriggered(); });
    connect(window, &UI::EditorWindow::ConvertDialogOpened, this, [this] { OnConvertDialogOpened(); });
    connect(window, &UI::EditorWindow::ConvertDialogShowAborted, this, [this] { OnConvertDialogShowAborted(); });
}

void Editing::Impl::LinkActionsController()
{
    connect(actionsController.get(), &Rv::UI::ActionsController::ActionsController::ActionTriggered, this,
            [this](const QString& id) { OnActionTriggered(id); });
    // Applies the stored hotkeys by calling the observer's callbacks directly, so the actions show
    // their shortcuts without waiting for a settings change.
    hotkeySettingsObserver.onStartStopCaptureChanged(hotkeySettings->GetGlobalHotkeyStartStopCapture());
    hotkeySettingsObserver.onTakeScreenshotChanged(hotkeySettings->GetGlobalHotkeyTakeScreenshot());
}

// Every link drops the kept connection first, so one finished share or one hotkey press is
// handled once however often the link was made.
void Editing::Impl::LinkSharingManager()
{
    QObject::disconnect(sharingFinishedConnection);
    // The first get() unwraps NotNull, the second yields the raw pointer that connect needs.
    sharingFinishedConnection =
        connect(sharingManager.get().get(), &Service::Sharing::SharingManager::SharingFinished, this,
                [this](bool success, Service::Sharing::Type type) { OnFinishSharing(success, type); });
}

void Editing::Impl::LinkGlobalHotkeyManager()
{
    // Disconnecting an empty or already dropped connection does nothing, so the first activation
    // needs no case of its own.
    QObject::disconnect(hotkeyTriggeredConnection);
    hotkeyTriggeredConnection =
        connect(globalHotkeyManager.get().get(), &Korvel::App::GlobalHotkeyManager::HotkeyTriggered, this,
                [this](const Korvel::App::GlobalHotkey& hotkey) { OnHotkeyTriggered(hotkey); });
}

// Asks the handler directly and not through Ask, whose requests take no argument, while this one
// names a settings page.
void Editing::Impl::LinkAutoSwitchCaptureMethodHelper()
{
    QObject::disconnect(openSettingsTabConnection);
    openSettingsTabConnection =
        connect(autoSwitchCaptureMethodHelper.get().get(), &Rv::UI::AutoSwitchCaptureMethodHelper::OpenSettingsGeneralTab,
                this, [this] {
                    if (specificHandler)
                        specificHandler->ShowSettingsDialogPage(IHandler::General);
                });
}

// No connection is kept for this link. It is undone by action, so
// UnlinkAudioComponentInstallHelper has to name the same two ids.
void Editing::Impl::LinkAudioComponentInstallHelper()
{
    audioComponentInstallHelper->RegisterAction(
        actionsController->GetActionById(Rv::UI::Action::ACTION_INSTALL_AUDIO_COMPONENT),
        Rv::UI::AudioComponentInstallHelper::Install);
    audioComponentInstallHelper->RegisterAction(
        actionsController->GetActionById(Rv::UI::Action::ACTION_UNINSTALL_AUDIO_COMPONENT),
        Rv::UI::AudioComponentInstallHelper::Uninstall);
}

void Editing::Impl::UnlinkAudioComponentInstallHelper()
{
    audioComponentInstallHelper->UnregisterAction(
        actionsController->GetActionById(Rv::UI::Action::ACTION_INSTALL_AUDIO_COMPONENT));
    audioComponentInstallHelper->UnregisterAction(
        actionsController->GetActionById(Rv::UI::Action::ACTION_UNINSTALL_AUDIO_COMPONENT));
}

// Expects the editor window to exist. What is set on the shared menu bar, dock, tray and parent
// provider here is taken back by Deactivate, so a new step here usually needs its counterpart
// there.
void Editing::Impl::Activate()
{
    UI::EditorWindow* window = editorWindow.data();
    externalStimulusHandler->BlockSelectionActions();
    parentProvider->PushParent(window);
    mainMenuBar->SetMenu(window->GetEditorWindowMenuBar()->GetMenuData());
    // Without a global menu bar the editor window carries the menus' actions for their shortcuts
    // (Quit, Preferences, ...), not only those of its own Edit and Capture menus.
    mainMenuBar->AddHost(window);
    dockMenu->SetDockMenu(editorDockMenu->GetMenuData());
    trayIcon->SetTrayMenu(trayMenu->GetMenuData());
    LinkGlobalHotkeyManager();
    LinkAutoSwitchCaptureMethodHelper();
    LinkAudioComponentInstallHelper();
    Rv::UI::Util::ShowRaisedWindow(window);
    // Puts the window in the middle of the current screen first; the position helper then gets its
    // turn with the callback below.
    window->move(Korvel::Util::GetWidgetPosOnCurrentScreenCenter(window));
    windowPositionHelper->UpdatePosition(window, [](QWidget* widget, const QPoint& centre) {
        const QRect geometry = widget->geometry();
        // Turns a centre point into a top left corner: for a window of 800 by 600 and the centre
        // (960, 540), the corner is (560, 240).
        widget->move(centre.x() - geometry.width() / 2, centre.y() - geometry.height() / 2);
    });
}

// The sharing link is left in place on purpose of its own lifetime: it is made once, so a share
// that ends after deactivation still reaches OnFinishSharing.
void Editing::Impl::Deactivate()
{
    UI::EditorWindow* window = editorWindow.data();
    parentProvider->RemoveParent(window);
    mainMenuBar->SetMenu({});
    mainMenuBar->RemoveHost(window);
    dockMenu->ResetDockMenu();
    trayIcon->ResetTrayMenu();
    QObject::disconnect(hotkeyTriggeredConnection);
    QObject::disconnect(openSettingsTabConnection);
    UnlinkAudioComponentInstallHelper();
    // The window may already have been deleted, and the rest of the clean-up has to happen
    // regardless. Its position is handed to the helper before it is hidden.
    if (window)
    {
        windowPositionHelper->UpdatePreviousPosition(window);
        Rv::UI::Util::HideWindow(window);
    }
    externalStimulusHandler->OnModuleDeactivating();
}

void Editing::Impl::PublishPresetStorage(const CapturePreset::IStorage& storage)
{
    // Only the address is kept, so the storage has to outlive its use here or be replaced by
    // another call. Until the first call, hotkeys other than recording and screenshot do nothing.
    presetStorage = &storage;
    trayMenu->LoadPresets(storage, hotkeySettings, false);
}

void Editing::Impl::OnHotkeyTriggered(const Korvel::App::GlobalHotkey& hotkey)
{
    // A box of another part of the program (the result of a share, told after the share ended)
    // may wait over the editor while the hotkeys are linked: a request now would leave the editor
    // and take the window away under it.
    if (const QWidget* modal = QApplication::activeModalWidget())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": ignored while the box \"" << modal->objectName().toStdString()
                  << "\" waits for an answer";
        return;
    }
    const QString id = hotkey.GetId();
    if (id == Hotkey::CAPTURE_START_STOP)
    {
        OnActionStartRecordTriggered();
        return;
    }
    if (id == Hotkey::TAKE_SCREENSHOT)
    {
        OnActionTakeScreenshotTriggered();
        return;
    }
    // Checked before the question, so the user is not asked about unsaved changes for a hotkey
    // that can start nothing.
    if (!presetStorage)
        return;
    const std::string presetId = id.toUtf8().toStdString();
    // A fast preset leaves the current file like a new recording does: unsaved trims ask first.
    ShowDialogIfHasUnsavedChanges([this, presetId] {
        // The preset is looked up only now, since the storage may have changed while the dialog
        // was open. The id is captured by value because an export can take this action along and
        // run it long after the hotkey call has returned.
        if (presetStorage)
            ActivateIfAvailable(presetStorage->Get(presetId));
    });
}

// Looks for a local reaction first, then forwards the common actions that are left. An id in
// neither place, or a forwarded one without a handler, is ignored.
void Editing::Impl::OnActionTriggered(const QString& id)
{
    const auto local = actionsForwader.constFind(id);
    if (local != actionsForwader.constEnd())
    {
        // Runs a copy: the reaction may close the editor and end this Impl, and with it the map
        // that holds the original. Nothing here touches a member afterwards.
        const std::function<void()> forward = local.value();
        forward();
        return;
    }
    if (forwardedActionIds.contains(id) && specificHandler)
        static_cast<Module::IHandler*>(specificHandler)->ProcessAction(id.toUtf8().toStdString());
}

// The window's signal, the menu action and the hotkey all come through here, so the question about
// unsaved changes is the same for the three; recording below works alike.
void Editing::Impl::OnActionTakeScreenshotTriggered()
{
    ShowDialogIfHasUnsavedChanges([this] { Ask(&IHandler::ScreenshotRequest); });
}

void Editing::Impl::OnActionStartRecordTriggered()
{
    ShowDialogIfHasUnsavedChanges([this] { Ask(&IHandler::CaptureRequest); });
}

// Runs the action at once, after a save, or not at all, depending on the window's answer. It does
// not look for unsaved changes itself: ExecSavingChangesDialog alone decides what the answer is.
void Editing::Impl::ShowDialogIfHasUnsavedChanges(const std::function<void()>& action)
{
    const QPointer<UI::EditorWindow> window = editorWindow;
    if (!window)
        return;
    // Both guards are needed: the weak pointer tells whether Impl is gone, the QPointer whether
    // only the window is. They are locals, so they can be read even after Impl has been destroyed.
    const std::weak_ptr<int> alive = lifetime;
    const int answer = window->ExecSavingChangesDialog();
    if (alive.expired() || !window)
        return;
    LOG(INFO) << "leaving the current file: answer " << answer;
    if (answer == UI::EditorWindow::GoOn)
    {
        // The last step on this path, because the action may leave the editor and take this object
        // with it.
        action();
        return;
    }
    // Any answer other than going on or saving first drops the request and leaves the user in the
    // editor.
    if (answer != UI::EditorWindow::SaveFirst)
        return;
    // Armed before the export dialog runs: the export it starts takes the request along, and may
    // well end inside the dialog. A question asked meanwhile arms its own and puts this one back.
    const auto mine = std::make_shared<std::function<void()>>(action);
    // std::function objects cannot be compared, so the shared pointer serves as the identity of
    // this request. With A armed and B asked meanwhile, outer holds A while B's dialog runs.
    const std::shared_ptr<std::function<void()>> outer = std::exchange(armedAction, mine);
    window->ExecSaveAsDialog();
    if (alive.expired())
        return;
    // If armedAction no longer points to this request, an export has taken it and the action must
    // not run here as well, or it would run twice.
    const bool taken = armedAction != mine;
    // Put back before the action runs, since the action may ask a question of its own or end this
    // Impl.
    armedAction = outer;
    // No export of ours took the request (the dialog was cancelled, or saved without a
    // conversion): it goes on at once.
    if (!taken)
        action();
}
}
