#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/Rv/Sharing/SharingType.h>

#include <QMainWindow>
#include <QString>

#include <memory>

class QActionGroup;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class GlobalHotkeyGuard;
class IFileManager;
class IProjectManager;
class IUiSettings;
class PathsSettings;
namespace Tracking
{
class IStatisticsManager;
}
namespace UI
{
class CaptureTrayIconBlocker;
}
}

namespace Korvel::Rv::Module::Editing::UI
{
class AbstractImageEditor;
class EditorWindowMenuBar;
class VideoEditorWidget;

enum SaveAsDialogResult
{
    SaveAsDialogRejected = 0,
    SaveAsDialogAccepted = 1,
};

// The editing module's window: the video page or the screenshot page, the history panel of the
// watched results and screenshots folders beside them, and the export buttons over the lower
// right corner. It opens what the history or its owner asks for, falls back to another item when
// a file cannot be opened, and removes files on request. Its owner shows it, installs its menus
// and reacts to its signals. GUI thread only.
class EditorWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Answers of ExecSavingChangesDialog.
    enum SavingChoice
    {
        SaveFirst = 0,
        GoOn = 1,
        Cancel = 2,
    };

    // Takes both pages as its children. A null customization manager, menu bar or file manager
    // throws std::logic_error. The hotkey guard holds the global hotkeys while the window's boxes,
    // and those of its video page, wait for an answer.
    EditorWindow(VideoEditorWidget* videoPage, AbstractImageEditor* imagePage,
                 const std::shared_ptr<PathsSettings>& pathsSettings,
                 const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                 const std::shared_ptr<IProjectManager>& projectManager, const std::shared_ptr<IUiSettings>& uiSettings,
                 const std::shared_ptr<IFileManager>& fileManager,
                 const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                 const std::shared_ptr<EditorWindowMenuBar>& menuBar,
                 const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                 const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Re-reads the watched folders and opens the first history item from the event loop.
    void OpenFirstProject();
    void OpenMediaProject(const QString& path);
    void UnloadProject();
    void SwitchToStartPage();
    // Deletes the selected history item's file.
    void RemoveProject();
    // Deletes the given history file: the selected one for good, any other to the trash.
    void RemoveProject(const QString& path);
    void OnFinishConvertation(const QString& path, bool success);

    QString GetCurrentProjectPath() const;
    ConvertationContext GetConvertationContext();
    std::shared_ptr<EditorWindowMenuBar> GetEditorWindowMenuBar() const;
    int ExecSavingChangesDialog();
    SaveAsDialogResult ExecSaveAsDialog();
    void HideOpenDialogs() const;
    void SetOpenInEditorButtonEnabled(bool enabled);
    void SetFitVideoToPlayerEnabled(bool enabled);
    void DestroyPlayerSystemAndClearStreams();
    void Retranslate();

signals:
    void WindowClosed();
    void CloseWithUnsavedChangesRequested();
    void SaveButtonClicked();
    void ProjectOpened(std::shared_ptr<Korvel::Rv::IProject> project);
    void ErrorOpenProject(std::shared_ptr<Korvel::Rv::IProject> project);
    void RemoveProjectRequested(const QString& path);
    void BeforeExportScreenshot();
    void AfterExportScreenshot();
    void BeforeExportVideo();
    void NewRecordScreenRequested();
    void NewTakeScreenshotRequested();
    void PlayerPlaybackEndedOnEOS();
    void ShareRequested(Korvel::Rv::Service::Sharing::Type type);
    void ConvertDialogOpened();
    void ConvertDialogShowAborted();
    void OpenInEditorRequsted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class UI;
    class Impl;

    void ConnectPages();
    // Keeps the window, its frame included, on its screen's free area (see showEvent).
    void FitOnScreen();
    void InitAndSetMenuBar();
    void LinkMenuActions();
    void InitCurrentProjectMenuGroup(QActionGroup* group);
    void LinkShowInFolderAction(QAction* action);
    void InitHistoryPanel();
    void OnShowHistoryButtonClicked(bool checked);
    void OnHistoryItemSelected(const QString& path);
    void OnOpenProjectError(const QString& path);
    void ShowOpenErrorMessage(const QString& path);
    void SelectFirstProject();
    // Lists the open project again where a folder change took it off the list, and selects it.
    void KeepCurrentProject();
    void OnHistoryCleared();
    void UnloadProjectInternal();
    void ShowVideoPage();
    void ShowImagePage();
    bool IsAnyPageLoaded() const;
    void UpdateWindowTitle();
    void SetWindowTitle(const QString& path);

    Korvel::PropagateConstPtr<UI, Korvel::UniquePtr> m_ui;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
