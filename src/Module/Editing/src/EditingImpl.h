#pragma once

#include "HotkeySettingsObserver.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/Converting/ConvertingManager.h"
#include "Korvel/Rv/Module/Editing/Editing.h"
#include "Korvel/Rv/Sharing/SharingType.h"

#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Korvel::App
{
class GlobalHotkey;
}

namespace Korvel::Rv::CapturePreset
{
class IStorage;
}

namespace Korvel::Rv::UI
{
class CaptureTrayIconBlockerGuard;
namespace ActionsController
{
class ActionsController;
}
}

namespace Korvel::Rv::Module::Editing
{
namespace UI
{
class EditorWindowDockMenu;
class EditorWindowTrayMenu;
}

// The editing module's state and reactions. The links to the window, the actions and the
// sharing manager are made once, when the handler is set; the hotkey link exists only while the
// module is active and no export dialog, export or share runs.
class Editing::Impl : public QObject
{
public:
    Impl(Editing* owner, const std::shared_ptr<Factory>& factory,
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
         const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard);
    ~Impl() override;

    // Links made once, when the runner hands the handler over.
    void LinkProjectEditor();
    void LinkActionsController();
    void LinkSharingManager();
    // Links made on every activation, undone on deactivation and while a dialog or a job runs.
    void LinkGlobalHotkeyManager();
    void LinkAutoSwitchCaptureMethodHelper();
    void LinkAudioComponentInstallHelper();
    void UnlinkAudioComponentInstallHelper();

    void Activate();
    void Deactivate();
    void PublishPresetStorage(const CapturePreset::IStorage& storage);

    void OnActionTakeScreenshotTriggered();
    void OnActionStartRecordTriggered();
    void ShowDialogIfHasUnsavedChanges(const std::function<void()>& action);

    // Export, share and delete of the current file.
    void OnSaveButtonClicked();
    void OnConvertDialogOpened();
    void OnConvertDialogShowAborted();
    void OnConvertingFinished(const ConvertationContext& context, IConverterObserver::StopReason reason);
    void OnShareRequested(Service::Sharing::Type type);
    void OnFinishSharing(bool success, Service::Sharing::Type type);
    void DeleteProject(const QString& path);

    Editing* owner;
    Korvel::NotNull<std::shared_ptr<Factory>> factory;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<IProjectManager>> projectManager;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ISettingsManager>> settingsManager;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    ConvertingManager convertingManager;
    Korvel::NotNull<std::shared_ptr<Service::Sharing::SharingManager>> sharingManager;
    Korvel::NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<Rv::UI::WindowPositionHelper>> windowPositionHelper;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> convertationSettings;
    Korvel::NotNull<std::shared_ptr<IExternalStimulusHandler>> externalStimulusHandler;
    Korvel::NotNull<std::shared_ptr<HotkeySettings>> hotkeySettings;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyManager>> globalHotkeyManager;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ILinksOpener>> linksOpener;
    IHandler* specificHandler = nullptr;
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> actionsController;
    Korvel::NotNull<std::shared_ptr<Rv::UI::MainMenuBar>> mainMenuBar;
    Korvel::NotNull<std::shared_ptr<Rv::UI::CaptureTrayIcon>> trayIcon;
    Korvel::NotNull<std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>> trayIconBlocker;
    std::unique_ptr<Rv::UI::CaptureTrayIconBlockerGuard> trayIconBlockerGuard;
    Korvel::NotNull<std::shared_ptr<Rv::UI::CaptureDockMenu>> dockMenu;
    std::shared_ptr<UI::EditorWindowTrayMenu> trayMenu;
    std::shared_ptr<UI::EditorWindowDockMenu> editorDockMenu;
    QPointer<UI::EditorWindow> editorWindow;
    HotkeySettingsObserver hotkeySettingsObserver;
    const CapturePreset::IStorage* presetStorage = nullptr;
    QMetaObject::Connection sharingFinishedConnection;
    QMetaObject::Connection hotkeyTriggeredConnection;
    QMetaObject::Connection openSettingsTabConnection;
    bool linked = false;
    bool deactivationAllowed = true;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
    // One export of the current recording, and the request (close, recording, screenshot) that
    // waits for it to end well.
    struct Export
    {
        int id = 0;
        std::function<void()> pendingAction;
    };
    // The export the converting manager runs; its end is the one that counts.
    std::optional<Export> runningExport;
    int exportRequests = 0;
    // The request being handed to the converting manager: an end it reports meanwhile is that
    // request's (a refusal), never the running export's.
    int startingExport = 0;
    // The request of the unsaved-changes question whose Save As dialog runs now: the export that
    // dialog starts takes it along.
    std::shared_ptr<std::function<void()>> armedAction;
    // The file ActivateAndOpenProject asks the activation to open, in place of the first one.
    QString projectToOpen;
    // The file a running share is about; the one removed after it when the user wants that.
    QString sharedFilePath;
    QStringList forwardedActionIds;
    QMap<QString, std::function<void()>> actionsForwader;
    Korvel::NotNull<std::shared_ptr<Rv::UI::AutoSwitchCaptureMethodHelper>> autoSwitchCaptureMethodHelper;
    Korvel::NotNull<std::shared_ptr<Rv::UI::AudioComponentInstallHelper>> audioComponentInstallHelper;
    // Expires with the Impl: code resumed after a nested event loop checks it first.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

private:
    void OnHotkeyTriggered(const Korvel::App::GlobalHotkey& hotkey);
    void OnActionTriggered(const QString& id);
    void Ask(void (IHandler::*request)());
    // Back to normal after an export dialog, an export or a share.
    void EndBusySpan();
    void StartBusySpan();
    // Tells the user that the request waiting for an export was dropped with it.
    void TellExportDidNotFinish();
};
}
