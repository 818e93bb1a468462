/*
 * Joins the player, its control bar and the export dialog into one page, with the shared state in
 * Impl. Loading goes to the player first; the dialog is built later from the event loop and is
 * told of the recording only when an export or a conversion request needs it. Cuts flow from the
 * control bar to the dialog, while the output folder travels both ways between the dialog and the
 * path settings. The saved flag, set by a finished conversion and cleared by the next cut change,
 * decides whether there are unsaved changes.
 */
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include "VideoEditorWidgetUI.h"

#include "Korvel/Rv/Module/Editing/UI/AbstractConvertDialog.h"
#include "Korvel/Rv/Module/Editing/UI/ConvertDialogFactory.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerControlWidget.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/UserSettings/IPathsSettingsObserver.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <MM/ISimpleAudioPlayer.h>

#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Editing::UI
{
// Registers itself with the path settings as a raw pointer for its whole life. The shared pointer
// it holds keeps the settings alive until the destructor has unregistered it.
class VideoEditorWidget::Impl : public IPathsSettingsObserver
{
public:
    Impl(VideoEditorWidget* owner, VideoEditorWidget::UI* view,
         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
         const std::shared_ptr<IConvertationSettingsController>& controller,
         const std::shared_ptr<ConvertationSettings>& settings, const std::shared_ptr<PathsSettings>& paths,
         const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder)
        : owner(owner)
        , view(view)
        , customization(customization)
        , streamsBuilder(streamsBuilder)
        , pathsSettings(paths)
        , dialogFactory(controller, settings, customization)
    {
        pathsSettings->RegisterEventHandler(this);
        // The folder in force now heads the list, and changes made before the dialog exists are
        // added behind it. The dialog gets them in that order: after "A" and then "B" it ends up
        // at "B".
        pendingOutputFolders.append(pathsSettings->GetUserSelectedSavePath());
    }

    ~Impl() override { pathsSettings->UnregisterEventHandler(this); }

    void ResultFolderPathChanged(const QString&) override {}
    void ScreenshotFolderPathChanged(const QString&) override {}
    void OnScreenshotFileExtChanged(const QString&) override {}
    void UserSelectedScreenshotPathChanged(const QString&) override {}

    void UserSelectedSavePathChanged(const QString& folder) override
    {
        // The settings tell on the setter's thread; the dialog lives on the page's.
        if (QThread::currentThread() != owner->thread())
        {
            // The folder is captured by value, and the page through a guarded pointer. The call is
            // queued to the page's thread, where this method runs again and takes the direct path;
            // it is dropped if the page has gone by then.
            QMetaObject::invokeMethod(
                owner, [page = QPointer<VideoEditorWidget>(owner), folder] {
                    if (page)
                        page->m_impl->UserSelectedSavePathChanged(folder);
                },
                Qt::QueuedConnection);
            return;
        }
        if (exportDialog)
            exportDialog->SetOutputDirPath(folder);
        else
            pendingOutputFolders.append(folder);
    }

    bool HasLoadedProject() const { return project && view->player->IsLoaded(); }

    // The dialog is made once, ahead of its first opening (see PrepareExportDialog), and learns the
    // recording only when it is opened or asked for a request: its copy check starts no earlier.
    void EnsureExportDialog()
    {
        CreateExportDialog();
        // A null dialogProject can mean that the dialog was never told anything or that it was
        // told of no project, and the flag separates the two. A fresh dialog with no project
        // loaded still gets its SetProject call; after an unload the flag stays set, and a second
        // call is not needed.
        if (dialogKnowsProject && dialogProject == project)
            return;
        // Without a project the dialog logs it and refuses to save.
        exportDialog->SetProject(project, streamsBuilder.get());
        // Holding a reference, not just an address, keeps the pointer comparison above sound: no
        // new project can take the address of the old one while it is remembered here.
        dialogProject = project;
        dialogKnowsProject = true;
        if (view->player->IsLoaded() && exportDialog->IsProjectLoaded())
            exportDialog->SetCutIntervals(view->playerControl->GetCutIntervals());
    }

    // Making the dialog (its widgets, the catalogue of formats) holds the GUI thread for tens of
    // milliseconds: it is done from the event loop once a recording is shown, not when the user
    // asks for the export.
    void PrepareExportDialog()
    {
        // With the page as context the timer does not fire once the page is destroyed. Several
        // loads may queue several calls, and all after the first find the dialog made and return.
        QTimer::singleShot(0, owner, [page = QPointer<VideoEditorWidget>(owner)] {
            if (page)
                page->m_impl->CreateExportDialog();
        });
    }

    void CreateExportDialog()
    {
        if (exportDialog)
            return;
        exportDialog = dialogFactory.CreateConvertDialog(owner);
        // This replay comes before the connections below, so a folder signal raised by it cannot
        // write an older folder back into the settings.
        for (const QString& folder : pendingOutputFolders)
            exportDialog->SetOutputDirPath(folder);
        // A fresh dialog has saved nothing of the current trim state.
        saved = false;
        pendingOutputFolders.clear();

        QObject::connect(exportDialog, &AbstractConvertDialog::OutputDirPathChanged, owner,
                         [paths = pathsSettings.get()](const QString& folder) { paths->SetUserSelectedSavePath(folder); });
        // Made together with the dialog, so OnCutSettingsChanged can rely on exportDialog being
        // set. Cuts made earlier are not lost: EnsureExportDialog reads the current ones from the
        // control bar. The lambda holds a raw pointer to Impl, hence the page's destructor
        // disconnects the bar first.
        QObject::connect(view->playerControl, &PlayerControlWidget::CutSettingsChanged, owner,
                         [this] { OnCutSettingsChanged(); });
        QObject::connect(exportDialog, &AbstractConvertDialog::SaveButtonClicked, owner,
                         &VideoEditorWidget::SaveButtonClicked);
        QObject::connect(exportDialog, &AbstractConvertDialog::CloseRequested, owner,
                         &VideoEditorWidget::ConvertDialogShowAborted);
    }

    void OnCutSettingsChanged()
    {
        if (view->player->IsLoaded() && exportDialog->IsProjectLoaded())
            exportDialog->SetCutIntervals(view->playerControl->GetCutIntervals());
        // Cleared even when the cuts were not passed on, since the trim state no longer matches
        // what was saved.
        saved = false;
    }

    VideoEditorWidget* owner;
    // Owned by the page, which destroys Impl before it.
    VideoEditorWidget::UI* view;
    // The NotNull wrappers reject a null argument while the page is being constructed.
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<IProjectStreamsBuilder>> streamsBuilder;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    std::shared_ptr<IProject> project;
    QStringList pendingOutputFolders;
    ConvertDialogFactory dialogFactory;
    bool saved = false;
    AbstractConvertDialog* exportDialog = nullptr;
    // The recording the dialog was last given (null: none, or unloaded).
    std::shared_ptr<IProject> dialogProject;
    bool dialogKnowsProject = false;
};

VideoEditorWidget::VideoEditorWidget(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                                     const std::shared_ptr<IConvertationSettingsController>& convertationSettingsController,
                                     const std::shared_ptr<ConvertationSettings>& convertationSettings,
                                     const std::shared_ptr<PathsSettings>& pathsSettings,
                                     const std::shared_ptr<IUiSettings>& uiSettings,
                                     const std::shared_ptr<IProjectStreamsBuilder>& projectStreamsBuilder,
                                     const std::shared_ptr<ISimpleAudioPlayer>& simpleAudioPlayer, QWidget* parent)
    : QWidget(parent)
    , m_ui(new UI(this))
    , m_impl(new Impl(this, m_ui.get(), customization, convertationSettingsController, convertationSettings,
                      pathsSettings, projectStreamsBuilder))
{
    // The UI is built before Impl, which receives a pointer to it in the initializer list, so both
    // are complete here.
    PlayerWidget* player = m_ui->player;
    PlayerControlWidget* bar = m_ui->playerControl;
    player->SetProjectSetreamsBuilder(projectStreamsBuilder);
    bar->SetConvertationSettings(convertationSettings);
    bar->SetPathsSettings(pathsSettings);
    bar->SetPlayerWidget(player);

    connect(player, &PlayerWidget::StateChanged, bar, &PlayerControlWidget::OnPlayerStateChanged);
    connect(player, &PlayerWidget::PlaybackEndedOnEOS, this, &VideoEditorWidget::PlaybackEndedOnEOS);
    connect(bar, &PlayerControlWidget::FrameSaved, this, &VideoEditorWidget::FrameSaved);
    // Settings and audio player are both optional: if either is null, the frame is saved without a
    // sound. The lambda shares ownership of them, so they live as long as the connection.
    connect(bar, &PlayerControlWidget::SaveCurrentFrameStarted, this, [uiSettings, simpleAudioPlayer] {
        if (uiSettings && simpleAudioPlayer)
            simpleAudioPlayer->AsyncPlay(uiSettings->GetSoundNotificationPath(SoundNotificationType::FrameSaved));
    });
    connect(bar, &PlayerControlWidget::ShareRequested, this, &VideoEditorWidget::ShareRequested);
}

VideoEditorWidget::~VideoEditorWidget()
{
    // Nothing the bar or the dialog says while the children go may reach the parts below.
    m_ui->playerControl->disconnect();
    if (m_impl->exportDialog)
        m_impl->exportDialog->disconnect(this);
    // Impl goes before the UI because it holds a raw pointer to it, and its destructor also ends
    // the path notifications.
    m_impl.reset();
    m_ui.reset();
}

// The player's verdict comes first. If it refuses the file, the method returns before it touches
// the stored project, the saved flag or the dialog.
bool VideoEditorWidget::LoadProject(const std::shared_ptr<IProject>& project)
{
    m_ui->player->LoadFile(project);
    if (!m_ui->player->IsLoaded())
        return false;
    m_ui->playerControl->ResetWidget();
    // A new file is worked on from the keyboard at once: the arrow keys move its playhead.
    m_ui->playerControl->setFocus();
    // The dialog is not told here; EnsureExportDialog notices the new project by comparing it with
    // the one the dialog was last given.
    m_impl->project = project;
    m_impl->saved = false;
    m_impl->PrepareExportDialog();
    return true;
}

void VideoEditorWidget::UnloadProject()
{
    if (m_impl->exportDialog)
    {
        m_impl->exportDialog->UnloadProject();
        // Records that the dialog now holds no project, so loading any recording makes the next
        // EnsureExportDialog hand it over.
        m_impl->dialogProject.reset();
    }
    m_ui->player->UnloadFile();
    m_ui->playerControl->ResetWidget();
    m_impl->project.reset();
    m_impl->saved = false;
}

bool VideoEditorWidget::IsProjectLoaded() const
{
    return m_ui->player->IsLoaded();
}

bool VideoEditorWidget::HasUnsavedChanges() const
{
    // After a trim this is true; a successful conversion makes it false, and the next cut change
    // makes it true again, even though HasChanges may have stayed true throughout.
    return m_ui->playerControl->HasChanges() && !m_impl->saved;
}

int VideoEditorWidget::ExecSaveAsDialog()
{
    // Every signal and the modal run may end in code that destroys or reloads the page.
    const QPointer<VideoEditorWidget> self(this);
    emit BeforeExportProject();
    if (!self)
        return 0;
    m_impl->EnsureExportDialog();
    // Set here unconditionally, as EnsureExportDialog returns early, without passing cuts, when
    // the dialog already knows the project.
    m_impl->exportDialog->SetCutIntervals(m_ui->playerControl->GetCutIntervals());
    m_ui->player->Pause();
    emit ConvertDialogOpened();
    if (!self)
        return 0;

    // The shared copy keeps the recording alive through the modal run and allows the comparison
    // afterwards. If recording A is replaced by B while the dialog is open, a result of 1 belongs
    // to A, and the caller gets 0 instead of taking B for saved.
    const std::shared_ptr<IProject> project = m_impl->project;
    const int result = m_impl->exportDialog->Exec();
    if (!self)
        return 0;
    if (m_impl->project != project)
    {
        LOG(WARNING) << "The project changed while the export dialog ran; its result does not count";
        return 0;
    }
    return result;
}

ConvertationContext VideoEditorWidget::GetConvertationContext()
{
    ConvertationContext context;
    // Created before the check, so that callers find a video part even in the empty request.
    context.video.emplace();
    if (!m_impl->HasLoadedProject())
    {
        LOG(ERROR) << "A conversion request was asked for while no project is loaded";
        return context;
    }
    // The preset, the output path and the velocopy choice come from the dialog, which therefore
    // has to exist and know the project even if the user never opened it. The cuts are read from
    // the control bar.
    m_impl->EnsureExportDialog();
    context.video->preset = m_impl->exportDialog->GetCurrentPreset();
    context.video->cuts = m_ui->playerControl->GetCutIntervals();
    context.video->velocopyDisabled = m_impl->exportDialog->IsVelocopyUsageDisabled();
    context.target = Korvel::ioPath(m_impl->exportDialog->GetOutputFilePath().toStdString());
    context.source = m_impl->project->GetFilePath();
    return context;
}

void VideoEditorWidget::DestroyPlayerSystemAndClearStreams()
{
    m_ui->player->DestroyPlayerSystemAndClearStreams();
}

void VideoEditorWidget::OnFinishConvertation(bool success)
{
    // A success sticks: if one conversion succeeds and a second of the same trim state fails, the
    // state still counts as saved.
    if (!m_impl->saved)
        m_impl->saved = success;
}

void VideoEditorWidget::CloseConvertDialog()
{
    // The timer has no context object, so the guarded pointer alone covers a dialog that is
    // deleted before the event loop gets to it, or one that was never made.
    const QPointer<AbstractConvertDialog> dialog(m_impl->exportDialog);
    QTimer::singleShot(0, [dialog] {
        if (dialog)
            dialog->Close();
    });
}

void VideoEditorWidget::SetFitVideoToPlayerEnabled(bool enabled)
{
    m_ui->player->SetFitVideoToPlayerEnabled(enabled);
}

void VideoEditorWidget::SetHotkeyGuard(const std::shared_ptr<GlobalHotkeyGuard>& guard)
{
    m_ui->playerControl->SetHotkeyGuard(guard);
}

void VideoEditorWidget::LinkAction(QAction* action, PlayerActionID id)
{
    m_ui->playerControl->LinkActionToButton(action, id);
}

void VideoEditorWidget::changeEvent(QEvent* event)
{
    // Qt can deliver change events while the page is still being constructed or is being torn
    // down, when Impl is absent. Impl is made after the UI and destroyed before it, so checking
    // Impl covers both.
    if (event->type() == QEvent::LanguageChange && m_impl)
    {
        m_ui->Retranslate();
        // Runs after Retranslate so that the customization works on the controls with their new
        // texts.
        m_impl->customization->UpdateControls(this);
    }
    QWidget::changeEvent(event);
}
}
