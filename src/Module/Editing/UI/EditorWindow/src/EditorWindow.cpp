/*
 * Builds the editor window, joins its two pages, the history panel and the menus, and handles its
 * questions, title, showing and closing. Signals of the pages are largely passed on as the
 * window's own, so the owner decides about exports, sharing and deletion. m_impl holds the state
 * and the history controller, m_ui the widgets; the path of the open project and the path selected
 * in the history are separate values and may differ for a while. Boxes run a nested event loop in
 * which the window can be destroyed, so code after them has to check before it touches a member.
 * Both closing and hiding unload the project.
 */
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"

#include "EditorWindowImpl.h"
#include "EditorWindowUi.h"
#include "PathText.h"

#include "Korvel/Rv/Module/Editing/UI/AbstractImageEditor.h"
#include "Korvel/Rv/Module/Editing/UI/EditorBox.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/Rv/Project/AudioOnly.h>
#include <Korvel/Util/AlertBox.h>
#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>

#include <UtilUI/WindowHelpers.h>
#include <glog/logging.h>

#include <QActionGroup>
#include <QCloseEvent>
#include <QShowEvent>
#include <QWindow>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace Korvel::Rv::Module::Editing::UI
{
// The order matters: m_impl comes first because m_ui is built around the history panel widget that
// m_impl's controller supplies, and the connections and menus that follow use both.
EditorWindow::EditorWindow(VideoEditorWidget* videoPage, AbstractImageEditor* imagePage,
                           const std::shared_ptr<PathsSettings>& pathsSettings,
                           const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                           const std::shared_ptr<IProjectManager>& projectManager,
                           const std::shared_ptr<IUiSettings>& uiSettings,
                           const std::shared_ptr<IFileManager>& fileManager,
                           const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                           const std::shared_ptr<EditorWindowMenuBar>& menuBar,
                           const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                           const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard, QWidget* parent)
    : QMainWindow(parent)
{
    // Checked before anything is built, so a refused construction leaves nothing half connected. A
    // null hotkey guard is not refused: ExecEditorBox then runs its box without locking.
    if (!videoPage || !imagePage || !projectManager || !pathsSettings || !uiSettings)
        throw std::logic_error("EditorWindow needs both pages, the project manager and the settings");
    m_impl.reset(new Impl(this, pathsSettings, customization, uiSettings, fileManager, statistics, menuBar,
                          trayIconBlocker));
    m_ui.reset(new UI(this, menuBar->GetActionController(), videoPage, imagePage,
                      m_impl->historyPanelController.GetHistoryPanelWidget()));
    setObjectName("EditorWindow");
    m_impl->projectManager = projectManager;
    m_impl->hotkeyGuard = hotkeyGuard;
    m_ui->videoEditorWidget->SetHotkeyGuard(hotkeyGuard);

    ConnectPages();
    InitAndSetMenuBar();
    LinkMenuActions();
    m_ui->videoEditorWidget->LinkAction(menuBar->GetActionById(Action::ACTION_UNDO), PlayerActionID::Undo);
    m_ui->videoEditorWidget->LinkAction(menuBar->GetActionById(Action::ACTION_REDO), PlayerActionID::Redo);
    m_ui->videoEditorWidget->LinkAction(menuBar->GetActionById(Action::ACTION_SPLIT_INTERVAL),
                                        PlayerActionID::SplitInterval);
    m_ui->videoEditorWidget->LinkAction(menuBar->GetActionById(Action::ACTION_REMOVE_INTERVAL),
                                        PlayerActionID::RemoveInterval);
    m_ui->videoEditorWidget->LinkAction(menuBar->GetActionById(Action::ACTION_SAVE_CURRENT_FRAME),
                                        PlayerActionID::SaveCurrentFrame);
    // The stored setting is read once here; later changes come in through
    // SetFitVideoToPlayerEnabled.
    m_ui->videoEditorWidget->SetFitVideoToPlayerEnabled(uiSettings->IsFitVideoToPlayerEnabled());

    InitHistoryPanel();
    UpdateWindowTitle();
    // With CustomizeWindowHint the default decorations are off, so the title and each button have
    // to be named. Changing the flags of a visible window hides it, which is why this is done
    // before the first show.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    m_impl->CustomizationManagerUpdateControls();
}

EditorWindow::~EditorWindow()
{
    // The closers live in m_impl, so waiting boxes are rejected while it still exists. The code
    // that waits for a box finds its pointer to the window null afterwards and returns without
    // touching a member.
    HideOpenDialogs();
    // Widgets go before the state and the history controller they were built on, the reverse of
    // construction.
    m_ui.reset();
    m_impl.reset();
}

void EditorWindow::ConnectPages()
{
    UI& ui = *m_ui;
    connect(ui.openInEditorButton, &QToolButton::clicked, this, &EditorWindow::OpenInEditorRequsted);
    connect(ui.videoSaveButton, &QToolButton::clicked, this, [this] { ExecSaveAsDialog(); });
    connect(ui.imageSaveButton, &QToolButton::clicked, this, [this] { ExecSaveAsDialog(); });
    connect(ui.showHistoryButton, &QToolButton::clicked, this, &EditorWindow::OnShowHistoryButtonClicked);

    VideoEditorWidget* video = ui.videoEditorWidget;
    connect(video, &VideoEditorWidget::PlaybackEndedOnEOS, this, &EditorWindow::PlayerPlaybackEndedOnEOS);
    // The path is stored before the signal is passed on, because the owner may act on it at once
    // and the user may open another item before the export ends.
    connect(video, &VideoEditorWidget::SaveButtonClicked, this, [this] {
        // The owner starts the export of the recording shown now; its end concerns only that one.
        m_impl->exportingProjectPath = m_impl->currentProjectPath;
        emit SaveButtonClicked();
    });
    connect(video, &VideoEditorWidget::ConvertDialogOpened, this, &EditorWindow::ConvertDialogOpened);
    connect(video, &VideoEditorWidget::ConvertDialogShowAborted, this, &EditorWindow::ConvertDialogShowAborted);
    connect(video, &VideoEditorWidget::ShareRequested, this, &EditorWindow::ShareRequested);
    connect(video, &VideoEditorWidget::BeforeExportProject, this, &EditorWindow::BeforeExportVideo);

    AbstractImageEditor* image = ui.imageEditorWidget;
    connect(image, &AbstractImageEditor::ShareRequested, this, &EditorWindow::ShareRequested);
    connect(image, &AbstractImageEditor::BeforeExportProject, this, &EditorWindow::BeforeExportScreenshot);
    // An empty path, or one the history panel does not accept, adds no item, but the signal is
    // still passed on so that the owner hears of the end in either case.
    connect(image, &AbstractImageEditor::AfterExportProject, this, [this](const QString& outputFilePath) {
        if (!outputFilePath.isEmpty() && m_impl->CanAddFileToHistoryPanel(outputFilePath))
            m_impl->historyPanelController.AddProject(outputFilePath, HistoryPanelItemType::Screenshot);
        emit AfterExportScreenshot();
    });
    // Reloading means opening the same path again, so it is skipped when no page is loaded or no
    // path is known.
    connect(image, &AbstractImageEditor::ReloadProjectRequested, this, [this] {
        if (IsAnyPageLoaded() && !m_impl->currentProjectPath.isEmpty())
            OpenMediaProject(m_impl->currentProjectPath);
    });
}

// Merges the screenshot page's actions into the shared Edit menu and its group, then builds the
// visible bar. The menu bar object must supply the image group and the Edit menu, as both are used
// here without a test.
void EditorWindow::InitAndSetMenuBar()
{
    EditorWindowMenuBar& menus = *m_impl->menuBar;
    m_impl->imageEditGroup = menus.GetActionGroup(Action::GROUP_EDIT_IMAGE);
    m_impl->videoEditGroup = menus.GetActionGroup(Action::GROUP_EDIT_VIDEO);
    QMenu* edit = menus.GetEditMenu();
    // Taken before anything is inserted, so the undo actions keep their own order ahead of the old
    // entries: A and B inserted before X give A, B, X. In an empty menu it is null, and
    // insertAction then appends.
    QAction* first = edit->actions().value(0, nullptr);
    for (QAction* action : m_ui->imageEditorWidget->GetUndoRedoActions())
    {
        m_impl->imageEditGroup->addAction(action);
        edit->insertAction(first, action);
    }
    edit->addSeparator();
    for (QAction* action : m_ui->imageEditorWidget->GetEditActions())
    {
        m_impl->imageEditGroup->addAction(action);
        edit->addAction(action);
    }

    // No menu bar of the desktop here: the window shows the editor's own menus itself.
    auto* bar = new QMenuBar(this);
    bar->setObjectName("editorMenuBar");
    bar->addMenu(edit);
    // Just the Capture menu is picked out, by its object name; renaming that object would drop the
    // menu from the window. Edit was added earlier and so stands to its left.
    for (QMenu* menu : menus.GetMenuData())
    {
        if (menu->objectName() == QLatin1String("menuCapture"))
            bar->addMenu(menu);
    }
    setMenuBar(bar);
}

void EditorWindow::LinkMenuActions()
{
    EditorWindowMenuBar& menus = *m_impl->menuBar;
    // The window listens to its own signal, so the menus follow an opened project whoever emits
    // it.
    connect(this, &EditorWindow::ProjectOpened, this, [this](const std::shared_ptr<IProject>& project) {
        if (QActionGroup* group = m_impl->menuBar->GetActionGroup(Action::GROUP_CURRENT_PROJECT))
            for (QAction* action : group->actions())
                action->setEnabled(true);
        // Runs after the loop above so that its answer is the last one: a recording without a
        // picture has no frame to save, even if the loop has just enabled the action. For a
        // screenshot the action is hidden.
        if (QAction* saveFrame = m_impl->menuBar->GetActionById(Action::ACTION_SAVE_CURRENT_FRAME))
        {
            saveFrame->setVisible(m_impl->historyPanelController.GetCurrentItemType() == HistoryPanelItemType::Video);
            saveFrame->setEnabled(!IsAudioOnly(project));
        }
    });
    if (QAction* showInFolder = menus.GetActionById(Action::ACTION_SHOW_IN_FOLDER))
        LinkShowInFolderAction(showInFolder);
    if (QAction* saveAs = menus.GetActionById(Action::ACTION_SAVE_PROJECT_AS))
        connect(saveAs, &QAction::triggered, this, [this] { ExecSaveAsDialog(); });
    // Nothing is deleted here: the owner receives the selected path and decides whether to call
    // RemoveProject.
    if (QAction* remove = menus.GetActionById(Action::ACTION_DELETE_PROJECT))
        connect(remove, &QAction::triggered, this, [this] {
            emit RemoveProjectRequested(m_impl->historyPanelController.GetSelectedProjectPath());
        });
}

void EditorWindow::InitCurrentProjectMenuGroup(QActionGroup* group)
{
    if (!group)
        return;
    for (QAction* action : group->actions())
        action->setEnabled(false);
}

void EditorWindow::LinkShowInFolderAction(QAction* action)
{
    action->setEnabled(false);
    // The path is read when the action is triggered, not when it is linked, so it follows the
    // current selection; with nothing selected the click does nothing.
    connect(action, &QAction::triggered, this, [this] {
        const QString path = m_impl->historyPanelController.GetSelectedProjectPath();
        if (!path.isEmpty())
            m_impl->fileManager->ExploreFile(ToIoPath(path));
    });
}

void EditorWindow::OnShowHistoryButtonClicked(bool checked)
{
    m_ui->historyPanel->setVisible(checked);
    // The spacer is shown exactly when the panel is hidden, taking its place in the layout.
    m_ui->hiddenHistoryPanelSpacer->setVisible(!checked);
    m_ui->SetShowHistoryButtonChecked(checked);
}

QString EditorWindow::GetCurrentProjectPath() const
{
    return m_impl->currentProjectPath;
}

ConvertationContext EditorWindow::GetConvertationContext()
{
    return m_ui->videoEditorWidget->GetConvertationContext();
}

std::shared_ptr<EditorWindowMenuBar> EditorWindow::GetEditorWindowMenuBar() const
{
    return m_impl->menuBar;
}

// Answers GoOn at once when the video page has no unsaved changes; otherwise it waits in a nested
// event loop for the user. Cancel also stands for a window destroyed during the wait, so a caller
// that gets it must not assume the window still exists.
int EditorWindow::ExecSavingChangesDialog()
{
    if (!m_ui->videoEditorWidget->HasUnsavedChanges())
        return GoOn;
    const QPointer<Korvel::Util::AlertBox> box = new Korvel::Util::AlertBox(
        Korvel::Util::AlertBox::Question, QString(),
        QCoreApplication::translate("EditorWindow", "Do you want to save your changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setObjectName("savingChangesDialog");
    if (QAbstractButton* discard = box->button(QMessageBox::Discard))
        Korvel::Util::ApplyWidgetStyle(discard, "discardButton", "styleHint");
    // A guarded pointer turns null when the window is destroyed, which can happen while the box
    // waits.
    const QPointer<EditorWindow> self(this);
    // A question asked while another one waits closes only itself; the outer one's closer
    // comes back after it.
    std::function<void()> outerCloser = std::move(m_impl->savingChangesDialogCloser);
    // Closers form a chain. If box B opens while A waits, the stored closer rejects B and then
    // calls A's. Once B is answered, A's closer is put back, and after A the empty one. The
    // guarded box pointer makes a late call skip a box already deleted.
    m_impl->savingChangesDialogCloser = [box, outerCloser] {
        if (box)
            box->reject();
        if (outerCloser)
            outerCloser();
    };
    const QMessageBox::StandardButton answer = ExecEditorBox(box.data(), m_impl->hotkeyGuard);
    // Has to come before any use of m_impl, which is gone together with the window.
    if (!self)
        return Cancel;
    m_impl->savingChangesDialogCloser = std::move(outerCloser);
    // Only the Discard button gives the trims up; a box closed any other way keeps them.
    switch (answer)
    {
    case QMessageBox::Save:
        return SaveFirst;
    case QMessageBox::Discard:
        return GoOn;
    default:
        return Cancel;
    }
}

// The type of the selected history item, not the visible page, chooses which page exports. That is
// why an open project missing from the list is put back and selected first; if there is still no
// selection, the call is logged and rejected.
SaveAsDialogResult EditorWindow::ExecSaveAsDialog()
{
    HistoryPanelController& history = m_impl->historyPanelController;
    // A folder change may have taken the open recording off the list while its trims are asked about.
    if (!history.IsAnyProjectSelected() && IsAnyPageLoaded())
        KeepCurrentProject();
    if (!history.IsAnyProjectSelected())
    {
        LOG(ERROR) << "Call Save As without active project";
        return SaveAsDialogRejected;
    }
    if (history.GetCurrentItemType() == HistoryPanelItemType::Screenshot)
        return m_ui->imageEditorWidget->ExportProjectWithDialog() ? SaveAsDialogAccepted : SaveAsDialogRejected;
    // The video page answers with a number, of which 1 alone counts as accepted.
    return m_ui->videoEditorWidget->ExecSaveAsDialog() == 1 ? SaveAsDialogAccepted : SaveAsDialogRejected;
}

void EditorWindow::HideOpenDialogs() const
{
    // Calling an empty std::function throws, and the closer is empty while no question waits,
    // hence the tests.
    if (m_impl->savingChangesDialogCloser)
        m_impl->savingChangesDialogCloser();
    if (m_impl->errorDialogCloser)
        m_impl->errorDialogCloser();
}

void EditorWindow::SetOpenInEditorButtonEnabled(bool enabled)
{
    m_ui->openInEditorButton->setEnabled(enabled);
}

void EditorWindow::SetFitVideoToPlayerEnabled(bool enabled)
{
    m_ui->videoEditorWidget->SetFitVideoToPlayerEnabled(enabled);
}

void EditorWindow::DestroyPlayerSystemAndClearStreams()
{
    m_ui->videoEditorWidget->DestroyPlayerSystemAndClearStreams();
}

// The title is set again because it contains the application's name, and the customization is
// applied last, as in the constructor, over the new texts.
void EditorWindow::Retranslate()
{
    m_ui->Retranslate();
    UpdateWindowTitle();
    m_impl->CustomizationManagerUpdateControls();
}

void EditorWindow::UpdateWindowTitle()
{
    SetWindowTitle(m_impl->historyPanelController.GetSelectedProjectPath());
}

// Joins the application's name and the file's name without its folder: "App" and
// "/videos/clip.mkv" give "App - clip.mkv". If one of them is empty, the other stands alone
// without the dash. Both values go into one arg call, so a "%1" inside a file name is left as it
// is.
void EditorWindow::SetWindowTitle(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    QString application = QString::fromStdString(m_impl->customization->GetApplicationTitle());
    if (application.isEmpty())
        application = QString::fromStdString(m_impl->customization->GetProductNameWithOrganization());
    if (!application.isEmpty() && !file.isEmpty())
        setWindowTitle(QString("%1 - %2").arg(application, file));
    else
        setWindowTitle(application.isEmpty() ? file : application);
}

// Unsaved trims keep the window open: the event is refused first, then the owner is told, and it
// may ask the user and close again. Without them the project is unloaded before the owner hears
// WindowClosed. An accepted close also hides the window, so hideEvent calls UnloadProject once
// more, and that method has to bear a second call.
void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (m_ui->videoEditorWidget->HasUnsavedChanges())
    {
        event->ignore();
        emit CloseWithUnsavedChangesRequested();
        return;
    }
    m_impl->historyPanelController.InterruptPreviewsLoading();
    UnloadProject();
    event->accept();
    emit WindowClosed();
}

void EditorWindow::showEvent(QShowEvent* event)
{
    // On a screen smaller than the window (a laptop's, a scaled one) the window would reach past
    // its edges and cut the picture's scroll bars and the history: it is fitted on the screen now,
    // and again once the window manager's frame is known, when it first shows on the screen.
    if (!event->spontaneous())
    {
        FitOnScreen();
        m_impl->fitWhenFramed = true;
        if (QWindow* handle = windowHandle())
            handle->installEventFilter(this);
    }
    QMainWindow::showEvent(event);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* handle = windowHandle();
    if (watched == handle && event->type() == QEvent::Expose && m_impl->fitWhenFramed && handle->isExposed())
    {
        // Cleared before fitting, so that exposures caused by the resize, or coming later, do not
        // fit the window again. The event itself is passed on.
        m_impl->fitWhenFramed = false;
        FitOnScreen();
    }
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::FitOnScreen()
{
    // The window's minimum width (the widest page's and the history's) is wider than a small or
    // scaled screen: there the pages give up what the screen lacks, so the window fits on it.
    m_ui->FitMinimumWidth(Korvel::Rv::UI::Util::RoomOnScreen(this).width());
    Korvel::Rv::UI::Util::FitWindowOnScreen(this);
}

void EditorWindow::hideEvent(QHideEvent* event)
{
    m_ui->imageEditorWidget->HideChildWindows();
    // A minimized window may get a hide event too, and the user expects the project to be there on
    // return, so unloading is left to a real hide. The image page's child windows are hidden in
    // both cases.
    if (!window()->isMinimized())
    {
        m_ui->videoEditorWidget->CloseConvertDialog();
        UnloadProject();
    }
    QMainWindow::hideEvent(event);
}

void EditorWindow::changeEvent(QEvent* event)
{
    // Retranslate works on m_ui, so a language change that arrives while it is not set must not
    // get there.
    if (event->type() == QEvent::LanguageChange && m_ui)
    {
        Retranslate();
        return;
    }
    QMainWindow::changeEvent(event);
}
}
