#pragma once

#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"

#include <FS/DirectoryChecker.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Module/Editing/HistoryPanelController.h>
#include <Korvel/Rv/UserSettings/IPathsSettingsObserver.h>

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace Korvel::Rv::Module::Editing::UI
{
// The window's private state, and the watching of the results and screenshots folders that
// feeds the history panel.
class EditorWindow::Impl : public IPathsSettingsObserver
{
public:
    Impl(EditorWindow* window, const std::shared_ptr<PathsSettings>& pathsSettings,
         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
         const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<IFileManager>& fileManager,
         const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
         const std::shared_ptr<EditorWindowMenuBar>& menuBar,
         const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker);
    ~Impl() override;

    void StartVideoWatching(const QString& folder);
    void StartScreenshotWatching(const QString& folder);
    bool CanAddFileToHistoryPanel(const QString& file) const;
    void CheckFolders();
    void CustomizationManagerUpdateControls();

    void ResultFolderPathChanged(const QString& path) override;
    void ScreenshotFolderPathChanged(const QString& path) override;
    void OnScreenshotFileExtChanged(const QString&) override {}
    void UserSelectedSavePathChanged(const QString&) override {}
    void UserSelectedScreenshotPathChanged(const QString&) override {}

    QString currentProjectPath;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<EditorWindowMenuBar>> menuBar;
    std::shared_ptr<PathsSettings> pathsSettings;
    std::shared_ptr<IProjectManager> projectManager;
    std::shared_ptr<IProject> currentProject;
    std::shared_ptr<GlobalHotkeyGuard> hotkeyGuard;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    DirectoryChecker videoWatcher;
    DirectoryChecker screenshotWatcher;
    HistoryPanelController historyPanelController;
    EditorWindow* window;
    QActionGroup* imageEditGroup = nullptr;
    QActionGroup* videoEditGroup = nullptr;
    std::function<void()> savingChangesDialogCloser;
    std::function<void()> errorDialogCloser;
    QString openingPath;
    bool skipFolderCheck = false;
    // Shown, and not yet fitted on its screen with the window manager's frame.
    bool fitWhenFramed = false;
    // The item chosen while the current recording was being saved first; opened when that
    // export has ended well, dropped when anything else is opened or unloaded first.
    QString openAfterExport;
    // The recording whose export the owner was asked to start last.
    QString exportingProjectPath;

private:
    void StartWatching(const QString& folder, DirectoryChecker& watcher, const std::vector<std::string>& extensions,
                       const std::function<bool(const QFileInfo&)>& filter);
};
}
