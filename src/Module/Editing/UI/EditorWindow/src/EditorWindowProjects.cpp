// Opening, unloading and removing the projects of the editor window, the history panel that
// lists them, and the way back to another item when a file cannot be opened.

#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"

#include "EditorWindowImpl.h"
#include "PathText.h"
#include "EditorWindowUi.h"

#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"
#include "Korvel/Rv/Module/Editing/UI/EditorBox.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <FS/IFileManager.h>
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Rv/Project/IProjectManager.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <Korvel/Util/AlertBox.h>
#include <KorvelWidget/KFrame.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Sets a value of the window for the time of one operation and puts the old one back on every
// way out, unless the window was destroyed meanwhile (a box's loop may destroy it).
template <class T>
class ScopedValue
{
public:
    ScopedValue(QObject* owner, T& value, T temporary)
        : m_owner(owner)
        , m_value(value)
        , m_old(value)
    {
        m_value = std::move(temporary);
    }
    ~ScopedValue()
    {
        if (m_owner)
            m_value = m_old;
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    QPointer<QObject> m_owner;
    T& m_value;
    T m_old;
};
}

void EditorWindow::InitHistoryPanel()
{
    HistoryPanelController& history = m_impl->historyPanelController;
    connect(&history, &HistoryPanelController::ProjectShowInFolderRequested, this,
            [this](const QString& path) { m_impl->fileManager->ExploreFile(ToIoPath(path)); });
    connect(&history, &HistoryPanelController::ProjectRemoveRequested, this, &EditorWindow::RemoveProjectRequested);
    connect(&history, &HistoryPanelController::ProjectSelectRequested, this, &EditorWindow::OnHistoryItemSelected);
    connect(&history, &HistoryPanelController::ProjectsShowWithoutExcludedTypesRequested, this,
            [this] { m_impl->CheckFolders(); });
    connect(&history, &HistoryPanelController::Cleared, this, &EditorWindow::OnHistoryCleared);
    connect(&history, &HistoryPanelController::FolderPathChanged, this, [this](const QString& path) {
        m_impl->StartScreenshotWatching(path);
        m_impl->StartVideoWatching(path);
    });

    const QString resultsFolder = m_impl->pathsSettings->GetResultsFolderPath();
    m_impl->StartVideoWatching(resultsFolder);
    m_impl->StartScreenshotWatching(m_impl->pathsSettings->GetScreenshotsFolderPath());
    history.OpenProjects(m_impl->videoWatcher, m_impl->screenshotWatcher);
    history.SetFolderPath(resultsFolder);

    connect(m_ui->videoEditorWidget, &VideoEditorWidget::FrameSaved, this, [this](const QString& screenshotPath) {
        m_impl->historyPanelController.AddProject(screenshotPath, HistoryPanelItemType::Screenshot);
    });
}

void EditorWindow::OpenFirstProject()
{
    if (!m_impl->skipFolderCheck)
        m_impl->CheckFolders();
    QPointer<EditorWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->SelectFirstProject();
    });
}

void EditorWindow::SelectFirstProject()
{
    if (m_impl->historyPanelController.HasAnyProject())
        OpenMediaProject(m_impl->historyPanelController.GetFirstProjectPath());
}

void EditorWindow::KeepCurrentProject()
{
    const QString current = m_impl->currentProjectPath;
    HistoryPanelController& history = m_impl->historyPanelController;
    if (current.isEmpty() || !QFileInfo::exists(current))
        return;
    if (!history.HasProject(current))
    {
        const bool isVideo = m_impl->projectManager->IsVideo(ToIoPath(current));
        history.AddProject(current, isVideo ? HistoryPanelItemType::Video : HistoryPanelItemType::Screenshot);
    }
    history.SelectProject(current);
    if (QActionGroup* group = m_impl->menuBar->GetActionGroup(Action::GROUP_CURRENT_PROJECT))
        for (QAction* action : group->actions())
            action->setEnabled(true);
}

void EditorWindow::OnHistoryCleared()
{
    // A list emptied by a folder change would unload the recording: its unsaved trims are asked
    // about first. Cancel, or Save, keeps it open and listed.
    if (m_ui->videoEditorWidget->HasUnsavedChanges() && QFileInfo::exists(m_impl->currentProjectPath))
    {
        QPointer<EditorWindow> self(this);
        const int choice = ExecSavingChangesDialog();
        if (!self)
            return;
        if (choice == SaveFirst)
        {
            ExecSaveAsDialog();
            if (!self)
                return;
        }
        if (choice != GoOn)
        {
            KeepCurrentProject();
            return;
        }
    }
    SwitchToStartPage();
    InitCurrentProjectMenuGroup(m_impl->menuBar->GetActionGroup(Action::GROUP_CURRENT_PROJECT));
}

void EditorWindow::ShowVideoPage()
{
    m_impl->imageEditGroup->setVisible(false);
    m_impl->videoEditGroup->setVisible(true);
    m_ui->stackedWidget->setCurrentWidget(m_ui->videoEditorWidget);
    m_ui->buttonsStackedWidget->setCurrentWidget(m_ui->videoEditorButtonsFrame);
    m_ui->openInEditorButton->setEnabled(true);
}

void EditorWindow::ShowImagePage()
{
    m_impl->videoEditGroup->setVisible(false);
    m_impl->imageEditGroup->setVisible(true);
    m_ui->stackedWidget->setCurrentWidget(m_ui->imageEditorWidget);
    m_ui->buttonsStackedWidget->setCurrentWidget(m_ui->imageEditorButtonsFrame);
}

bool EditorWindow::IsAnyPageLoaded() const
{
    return m_ui->videoEditorWidget->IsProjectLoaded() || m_ui->imageEditorWidget->IsProjectLoaded();
}

void EditorWindow::OpenMediaProject(const QString& path)
{
    const QString normalized = QDir::fromNativeSeparators(path);
    ScopedValue<QString> opening(this, m_impl->openingPath, normalized);
    QPointer<EditorWindow> self(this);
    std::shared_ptr<IProject> project;
    // A failure handler may run modal alerts; the window may be gone when they return.
    const auto fail = [&](bool showMessage) {
        if (!self)
            return;
        if (showMessage)
            ShowOpenErrorMessage(normalized);
        if (!self)
            return;
        emit ErrorOpenProject(project);
        if (self)
            OnOpenProjectError(normalized);
    };
    try
    {
        UnloadProject();
        SetWindowTitle(normalized);
        IProjectManager& manager = *m_impl->projectManager;
        manager.LoadProject(ToIoPath(path));
        project = manager.GetCurrentProject();
        LOG(INFO) << "project=" << project.get() << ", path=" << (project ? project->GetFilePath().utf8string() : "");
        const bool isVideo = project && manager.IsVideo(project->GetFilePath());
        HistoryPanelController& history = m_impl->historyPanelController;
        history.AddProject(normalized, isVideo ? HistoryPanelItemType::Video : HistoryPanelItemType::Screenshot);
        history.SelectProject(normalized);
        if (isVideo)
        {
            ShowVideoPage();
            // The user hears of a recording the page cannot play as of any other failed open.
            if (!m_ui->videoEditorWidget->LoadProject(project))
            {
                fail(true);
                return;
            }
        }
        else
        {
            ShowImagePage();
            if (!m_ui->imageEditorWidget->LoadProject(normalized))
            {
                fail(true);
                return;
            }
        }
    }
    catch (const Korvel::Proc::CodecFactoryException&)
    {
        fail(true);
        return;
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "can not load project: " << boost::diagnostic_information(error);
        fail(true);
        return;
    }
    m_impl->currentProject = project;
    m_impl->currentProjectPath = normalized;
    if (!m_impl->skipFolderCheck)
        m_impl->CheckFolders();
    emit ProjectOpened(project);
}

void EditorWindow::ShowOpenErrorMessage(const QString& path)
{
    if (!isVisible())
        return;
    const QPointer<Korvel::Util::AlertBox> box = new Korvel::Util::AlertBox(
        Korvel::Util::AlertBox::Error, QString(),
        QCoreApplication::translate("EditorWindow", "Failed to open project %1. The file may be corrupted or inaccessible.")
            .arg(path),
        QMessageBox::Ok, this);
    box->setObjectName("openProjectErrorDialog");
    box->setTextFormat(Qt::PlainText);
    const QPointer<EditorWindow> self(this);
    m_impl->errorDialogCloser = [box] {
        if (box)
            box->reject();
    };
    ExecEditorBox(box.data(), m_impl->hotkeyGuard);
    if (self)
        m_impl->errorDialogCloser = nullptr;
}

void EditorWindow::OnOpenProjectError(const QString& path)
{
    HistoryPanelController& history = m_impl->historyPanelController;
    if (history.IsProjectSelected(path))
        UnloadProject();
    history.ExcludeProject(path, false);
    if (history.IsAnyProjectSelected() || !isVisible())
        return;
    const QString previous = m_impl->currentProjectPath;
    if (!previous.isEmpty() && previous != path && history.HasProject(previous))
        OpenMediaProject(previous);
    else
        SelectFirstProject();
}

void EditorWindow::OnHistoryItemSelected(const QString& path)
{
    HistoryPanelController& history = m_impl->historyPanelController;
    if (IsAnyPageLoaded() && (path == m_impl->openingPath || path == m_impl->currentProjectPath))
    {
        history.SelectProject(path);
        return;
    }
    QPointer<EditorWindow> self(this);
    const QString current = m_impl->currentProjectPath;
    const int choice = ExecSavingChangesDialog();
    if (!self)
        return;
    if (choice == Cancel)
    {
        if (!current.isEmpty() && history.HasProject(current))
            history.SelectProject(current);
        return;
    }
    if (choice == SaveFirst)
    {
        // Armed before the dialog runs: the export it starts may end inside it. The chosen item
        // opens when that export has ended well (OnFinishConvertation).
        m_impl->openAfterExport = path;
        const SaveAsDialogResult saved = ExecSaveAsDialog();
        if (!self)
            return;
        if (saved == SaveAsDialogRejected && m_impl->openAfterExport == path)
        {
            // Nothing was saved: the trims stay, and so does the recording.
            m_impl->openAfterExport.clear();
        }
        if (m_impl->currentProjectPath == current && !current.isEmpty() && history.HasProject(current))
            history.SelectProject(current);
        return;
    }
    OpenMediaProject(path);
}

void EditorWindow::OnFinishConvertation(const QString& path, bool success)
{
    // Only the recording that was exported counts as saved; another one opened meanwhile keeps
    // its own trims unsaved.
    const QString exported = std::exchange(m_impl->exportingProjectPath, QString());
    if (m_ui->videoEditorWidget->IsProjectLoaded() && !exported.isEmpty()
        && exported == m_impl->currentProjectPath)
        m_ui->videoEditorWidget->OnFinishConvertation(success);
    if (success && m_impl->CanAddFileToHistoryPanel(path))
        m_impl->historyPanelController.AddProject(path, HistoryPanelItemType::Video);
    // A failed or stopped export leaves the trims unsaved: the recording stays open.
    const QString next = std::exchange(m_impl->openAfterExport, QString());
    if (success && !next.isEmpty() && m_impl->historyPanelController.HasProject(next))
    {
        ScopedValue<bool> skip(this, m_impl->skipFolderCheck, true);
        OpenMediaProject(next);
    }
}

void EditorWindow::UnloadProject()
{
    LOG(INFO) << "EditorWindow::UnloadProject()";
    m_impl->openAfterExport.clear();
    UnloadProjectInternal();
    m_impl->historyPanelController.ClearSelection();
}

void EditorWindow::UnloadProjectInternal()
{
    const std::shared_ptr<IProject> project = m_impl->projectManager->GetCurrentProject();
    if (project && m_impl->projectManager->IsVideo(project->GetFilePath()))
        m_ui->videoEditorWidget->UnloadProject();
    else
        m_ui->imageEditorWidget->UnloadProject();
    m_impl->currentProject.reset();
}

void EditorWindow::SwitchToStartPage()
{
    UnloadProject();
    ShowImagePage();
    UpdateWindowTitle();
}

void EditorWindow::RemoveProject()
{
    LOG(INFO) << "EditorWindow::RemoveProject()";
    RemoveProject(m_impl->historyPanelController.GetSelectedProjectPath());
}

void EditorWindow::RemoveProject(const QString& path)
{
    LOG(INFO) << "EditorWindow::RemoveProject(const QString&)";
    if (path.isEmpty())
        return;
    HistoryPanelController& history = m_impl->historyPanelController;
    if (history.IsProjectSelected(path))
    {
        // The selected item goes for good; the project manager may hold another project by now,
        // so the file is loaded as its current project first and exactly that one is deleted.
        UnloadProjectInternal();
        IProjectManager& manager = *m_impl->projectManager;
        bool deleted = false;
        try
        {
            const std::shared_ptr<IProject> loaded = manager.LoadProject(ToIoPath(path));
            deleted = loaded && FromIoPath(loaded->GetFilePath()) == path && manager.DeleteCurrentProject(true);
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << "remove project " << path.toStdString() << " failed: " << error.what();
        }
        if (deleted)
            history.RemoveProject(path);
        else
            history.ExcludeProject(path, true);
        return;
    }
    if (m_impl->fileManager->MoveToTrash(ToIoPath(path)))
    {
        history.RemoveProject(path);
        return;
    }
    LOG(ERROR) << "remove project " << path.toStdString() << " failed";
    history.ExcludeProject(path, true);
}
}
