#include "EditorWindowImpl.h"
#include "PathText.h"

#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/Rv/Project/IProjectManager.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Whether `file` lies directly in `folder` and has one of the extensions, case included.
bool PassesFolderTest(const QString& folder, const std::vector<std::string>& extensions, const QString& file)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(file);
    const std::string suffix = "." + info.suffix().toStdString();
    if (std::find(extensions.begin(), extensions.end(), suffix) == extensions.end())
        return false;
    return QDir(folder) == QDir(info.absolutePath());
}
}

EditorWindow::Impl::Impl(EditorWindow* window, const std::shared_ptr<PathsSettings>& pathsSettings,
                         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                         const std::shared_ptr<IUiSettings>& uiSettings,
                         const std::shared_ptr<IFileManager>& fileManager,
                         const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                         const std::shared_ptr<EditorWindowMenuBar>& menuBar,
                         const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker)
    : customization(customization)
    , menuBar(menuBar)
    , pathsSettings(pathsSettings)
    , fileManager(fileManager)
    , historyPanelController(uiSettings, statistics, trayIconBlocker, window)
    , window(window)
{
    if (pathsSettings)
        pathsSettings->RegisterEventHandler(this);
}

EditorWindow::Impl::~Impl()
{
    if (pathsSettings)
        pathsSettings->UnregisterEventHandler(this);
}

void EditorWindow::Impl::StartVideoWatching(const QString& folder)
{
    const std::shared_ptr<IProjectManager> manager = projectManager;
    StartWatching(folder, videoWatcher, manager->GetVideoExtensions(),
                  [manager](const QFileInfo& info) { return manager->IsVideo(ToIoPath(info.absoluteFilePath())); });
}

void EditorWindow::Impl::StartScreenshotWatching(const QString& folder)
{
    const std::shared_ptr<IProjectManager> manager = projectManager;
    StartWatching(folder, screenshotWatcher, manager->GetScreenshotExtensions(), [manager](const QFileInfo& info) {
        return manager->IsScreenshot(ToIoPath(info.absoluteFilePath()));
    });
}

void EditorWindow::Impl::StartWatching(const QString& folder, DirectoryChecker& watcher,
                                       const std::vector<std::string>& extensions,
                                       const std::function<bool(const QFileInfo&)>& filter)
{
    QStringList nameFilters;
    for (const std::string& extension : extensions)
        nameFilters << "*" + QString::fromStdString(extension);
    // The new list may ask about unsaved trims; the question runs its own event loop.
    const QPointer<EditorWindow> alive(window);
    watcher.StopWatching();
    watcher.StartWatching(folder, nameFilters, filter, 0);
    if (!alive || historyPanelController.IsAnyProjectSelected())
        return;
    // The recording is still open: the user kept it (Cancel, or Save to the question about its
    // trims) although the new folder does not hold it. Nothing else opens over it.
    if (window->IsAnyPageLoaded() && !currentProjectPath.isEmpty())
    {
        window->KeepCurrentProject();
        return;
    }
    if (window->isVisible())
        window->SelectFirstProject();
}

bool EditorWindow::Impl::CanAddFileToHistoryPanel(const QString& file) const
{
    if (file.isEmpty())
        return false;
    return PassesFolderTest(videoWatcher.GetWatchedDirPath(), projectManager->GetVideoExtensions(), file)
           || PassesFolderTest(screenshotWatcher.GetWatchedDirPath(), projectManager->GetScreenshotExtensions(), file);
}

void EditorWindow::Impl::CheckFolders()
{
    videoWatcher.CheckFolder();
    screenshotWatcher.CheckFolder();
}

void EditorWindow::Impl::CustomizationManagerUpdateControls()
{
    customization->UpdateControls(window);
    customization->UpdateControls(window->m_ui->videoEditorWidget);
    customization->UpdateControls(window->m_ui->imageEditorWidget);
}

void EditorWindow::Impl::ResultFolderPathChanged(const QString& path)
{
    StartVideoWatching(path);
}

void EditorWindow::Impl::ScreenshotFolderPathChanged(const QString& path)
{
    StartScreenshotWatching(path);
}
}
