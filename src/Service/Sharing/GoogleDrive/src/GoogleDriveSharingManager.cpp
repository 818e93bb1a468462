/*
 * Drives one share from the dialog to the result. ShareFile creates the task and shows the dialog;
 * its request leads, once signed in, to ConvertingRequested, and the converted file comes back
 * through Upload. The end of the upload, and that of the link request if one was asked for, arrive
 * as signals and lead to FinishSharing, which shows the result, removes a file that is not to be
 * kept, resets and reports. The optional task is the shared state: an empty one means that no
 * share runs, and its stage tells which answer is awaited.
 */
#include "Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingManager.h"

#include "GoogleDriveSharingDialog.h"

#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksGenerator.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/App/ILookAndFeelManager.h>
#include <Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <MM/ISimpleAudioPlayer.h>
#include <SettingsManagers/IApplicationSettingsManager.h>
#include <SettingsManagers/IProductSettingsManager.h>
#include <Korvel/Exception.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/InstanceRegistry.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveAuthLogic.h>
#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingLogic.h>
#include <Korvel/Rv/Sharing/RetranslateProtocolWrapper.h>
#include <Korvel/Rv/Sharing/ServiceProtocol.h>
#include <Korvel/Rv/Sharing/SharingAuthorizationDialog.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/Sharing/SocialAuthConnector.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <glog/logging.h>

#include <filesystem>
#include <optional>
#include <set>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
namespace
{
using Social::RequestResult;
using InfoData = GoogleDriveSharingLogic::GoogleDriveInfoData;
using Dialog = UI::GoogleDriveSharingDialog;
using AuthorizationDialog = Sharing::UI::SharingAuthorizationDialog;

// The links of uploaded files start with this; the rest is the file's identifier.
const QString DRIVE_OPEN_LINK = QStringLiteral("https://drive.google.com/open?id=");

// The running share.
struct SharingTask
{
    bool needSaveAfterExport = false;
    bool uploaded = false;
    // Which step of this share runs: only the end of its own upload or link request ends it.
    enum class Stage
    {
        Preparing,
        Uploading,
        Linking,
    } stage = Stage::Preparing;
    // Filled in three steps: ShareFile sets the source and the photo or video part, the dialog's
    // request replaces the whole, and Upload replaces it again with the context whose target is
    // the file to send.
    ConvertationContext context;
    InfoData info;
    QUrl resultUrl;
};

// True when both name the same file (also through other spellings of its path).
bool SameFile(const Korvel::ioPath& a, const Korvel::ioPath& b)
{
    // This compares the files themselves, so a relative and an absolute path to one file match. It
    // reports an error when, for instance, neither exists; then only equal spellings count as the
    // same file.
    std::error_code error;
    const bool same = std::filesystem::equivalent(a.utf8string(), b.utf8string(), error);
    return error ? a.utf8string() == b.utf8string() : same;
}

// Moves a window under `parent` without changing what kind of window it is.
void Reparent(QWidget* window, QWidget* parent)
{
    // QWidget::setParent resets the window flags and hides the widget when the parent changes, so
    // the flags are saved first and put back, and a caller that wants the window visible must call
    // show afterwards.
    const Qt::WindowFlags flags = window->windowFlags();
    window->setParent(parent);
    window->setWindowFlags(flags);
}
}

class GoogleDriveSharingManager::Impl : public QObject
{
public:
    Impl(GoogleDriveSharingManager& owner, const std::shared_ptr<SocialSettings>& socialSettings,
         const std::shared_ptr<IFileManager>& fileManager,
         const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
         const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
         const std::shared_ptr<PathsSettings>& pathsSettings,
         const std::shared_ptr<ConvertationSettings>& convertationSettings,
         const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
         const std::shared_ptr<IConvertationSettingsController>& controller,
         const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
         const std::shared_ptr<IProgressStrategy>& progress, const std::shared_ptr<ResultStrategy>& result)
        : owner(owner)
        , socialSettings(socialSettings)
        , fileManager(fileManager)
        , customization(customization)
        , lookAndFeel(lookAndFeel)
        , linksGenerator(linksGenerator)
        , pathsSettings(pathsSettings)
        , convertationSettings(convertationSettings)
        , streamsBuilder(streamsBuilder)
        , controller(controller)
        , protocolWrapper(customization, lookAndFeel, GoogleDriveProtocolOf(*this->socialSettings).base)
        , loginLogic(socialSettings)
        , uploadLogic(socialSettings, &owner)
        , projectManager(fileManager)
        , parentProvider(parentProvider)
        , progress(progress)
        , result(result)
    {
    }

    void CreateSharingDialogs()
    {
        if (dialog)
            dialog->deleteLater();
        dialog = new Dialog(socialSettings, pathsSettings, streamsBuilder, customization, lookAndFeel,
                            linksGenerator, controller, convertationSettings);
        new SocialAuthConnector(loginLogic, *dialog, dialog);
        authorizationDialog = new AuthorizationDialog(dialog);
        connect(dialog, &Dialog::StartRequested, this, &Impl::RequestedSharing);
        connect(dialog, &Dialog::CancelRequested, &owner, &GoogleDriveSharingManager::Cancel);
    }

    void ShowSharingDialog()
    {
        dialog->SetUserName(QString());
        dialog->SetLoginStatus(loginLogic.IsLoggedIn());
        loginLogic.UpdateUserInfo();
        // The parent is asked for before the dialog itself is pushed as one, otherwise the dialog
        // could be offered itself as parent.
        Reparent(dialog, parentProvider->GetParent());
        dialog->show();
        parentProvider->PushParent(dialog);
    }

    // Only hides; deletion waits for Reset, because this also runs from a callback of the
    // authorization window, whose exec has not returned then.
    void HideDialogs()
    {
        if (authorizationDialog)
            authorizationDialog->hide();
        if (dialog)
        {
            dialog->hide();
            parentProvider->RemoveParent(dialog);
        }
    }

    // Takes over the dialog's choices and asks for the conversion. Without a sign-in the
    // authorization window offers two ways: signing in, which continues in OnUserStateUpdated, and
    // saving only, after which Upload ends the share without sending anything.
    void RequestedSharing(const ConvertationContext& context, const InfoData& info, bool needSaveAfterExport)
    {
        if (!task)
            return;
        task->needSaveAfterExport = needSaveAfterExport;
        task->context = context;
        task->info = info;
        saveOnlyRequested = false;
        if (loginLogic.IsLoggedIn())
        {
            HideDialogs();
            emit owner.ConvertingRequested(task->context);
            return;
        }
        // The exec call below runs a nested event loop in which a reset can clear the member, so a
        // local guarded pointer is used, and nothing of the share is touched after it returns.
        const QPointer<AuthorizationDialog> authorization = authorizationDialog;
        authorization->SwitchDialogState([this] { loginLogic.LogIn(); },
                                         [this] {
                                             HideDialogs();
                                             saveOnlyRequested = true;
                                             if (task)
                                                 emit owner.ConvertingRequested(task->context, true);
                                         },
                                         AuthorizationDialog::NotAuthorized);
        authorization->exec();
    }

    void OnUserStateUpdated(AbstractAuthLogic::UserState state)
    {
        // State updates come also from plain refreshes, such as the one in ShowSharingDialog. Only
        // a visible authorization window shows that the user is signing in for this share, so
        // without it a LoggedIn state must not start a conversion.
        if (state != AbstractAuthLogic::LoggedIn || !authorizationDialog || !authorizationDialog->isVisible() || !task)
            return;
        saveOnlyRequested = false;
        HideDialogs();
        emit owner.ConvertingRequested(task->context);
    }

    void OnStartUpload()
    {
        progress->SetSaveFormatTextGetter(
            [] { return QCoreApplication::translate("GoogleDriveSharing", "Uploading to Google Drive"); });
        progress->OnStart(task->context);
    }

    void EmitSharingStarted()
    {
        const bool photo = task->context.photo.has_value();
        QMap<QString, QString> parameters;
        parameters[QStringLiteral("PRIVACY")] = task->info.getShareableLink ? QStringLiteral("LINK") : QStringLiteral("ONLY_ME");
        parameters[QStringLiteral("SAVE_TO")] = task->needSaveAfterExport ? QStringLiteral("YES") : QStringLiteral("NO");
        parameters[QStringLiteral("OUTPUT_FORMAT")] = QString::fromStdString(task->context.target.extension().utf8string());
        if (photo)
            parameters[QStringLiteral("SCREENSHOT_QUALITY")] = QString::number(task->context.photo->quality);
        emit owner.SharingStarted(photo ? QStringLiteral("photo") : QStringLiteral("video"), parameters);
    }

    // The end of an upload that a reset let go belongs to no share, not even to the next one.
    bool IsCurrent(SharingTask::Stage stage, const char* what) const
    {
        if (task && task->stage == stage)
            return true;
        LOG(WARNING) << "GoogleDriveSharingManager: the end of " << what << " of no running share; ignored";
        return false;
    }

    void OnUploadFinished(RequestResult answer, const QUrl& link)
    {
        if (!IsCurrent(SharingTask::Stage::Uploading, "an upload"))
            return;
        if (answer != RequestResult::Done)
        {
            FinishSharing(answer);
            return;
        }
        task->resultUrl = link;
        task->uploaded = true;
        // Cutting the known prefix leaves the identifier: the prefix followed by abc gives abc. A
        // link without the prefix stays whole.
        const QString fileId = link.toString().remove(DRIVE_OPEN_LINK, Qt::CaseSensitive);
        // Set before the request, so that an answer arriving during the ShareFile call is already
        // accepted.
        task->stage = SharingTask::Stage::Linking;
        // An Error here means that the link alone failed; ShowResult turns it into Done with
        // CannotShare, because the upload succeeded.
        if (!task->info.getShareableLink || !uploadLogic.ShareFile(fileId))
            FinishSharing(task->info.getShareableLink ? RequestResult::Error : RequestResult::Done);
    }

    void OnSharingFinished(RequestResult answer)
    {
        if (IsCurrent(SharingTask::Stage::Linking, "a link request"))
            FinishSharing(answer);
    }

    // The order matters: ShowResult reads the task and Reset clears it, so the target and the
    // uploaded flag are copied before the reset. The signal comes last, when no share runs any
    // more, so a slot may start the next one.
    void FinishSharing(RequestResult answer)
    {
        ShowResult(answer, {});
        // Only the file this share's conversion wrote goes: a still shared in its own format into
        // its own folder is the user's file itself.
        const Korvel::ioPath target = task->context.target;
        // A picture converted from a.png to b.jpg without a local copy loses b.jpg here; when
        // target and source are both a.png, it stays. A failed removal is only logged and does not
        // change the result.
        if (!task->needSaveAfterExport && target.exists() && !SameFile(target, task->context.source))
        {
            std::error_code error;
            if (!std::filesystem::remove(target.utf8string(), error))
                LOG(WARNING) << "GoogleDriveSharingManager: cannot remove " << target.utf8string() << ": "
                             << error.message();
        }
        const bool uploaded = task->uploaded;
        Reset();
        emit owner.SharingFinished(target, uploaded);
    }

    // Works without a dialog or a task. A link request under way is not cancelled; with the task
    // gone, IsCurrent ignores its answer.
    void Reset()
    {
        if (dialog)
        {
            Reparent(dialog, nullptr);
            dialog->hide();
            parentProvider->RemoveParent(dialog);
            // Not deleted at once, because Reset can run inside the dialog's own CancelRequested
            // signal.
            dialog->deleteLater();
            dialog = nullptr;
        }
        authorizationDialog = nullptr;
        // The share goes first: the end of its cancelled upload that follows belongs to no share.
        const bool uploading = task && task->stage == SharingTask::Stage::Uploading;
        task.reset();
        saveOnlyRequested = false;
        // Only in the Uploading stage: a share that StartUpload refused because another upload was
        // active is still Preparing, and its reset leaves that upload alone.
        if (uploading)
            uploadLogic.CancelUpload();
        progress->OnStop();
    }

    // Works out what the result behaviour is told. After a successful upload whose link request
    // failed with Error, the options gain ShowLink and CannotShare and the answer becomes Done;
    // had the upload itself failed, the Error would stay.
    void ShowResult(RequestResult answer, const std::set<ResultShowOption>& options)
    {
        progress->OnStop();
        SharingResultContext shown;
        shown.showOptions = options;
        if (task)
        {
            shown.context = task->context;
            shown.link = task->resultUrl;
            if (task->uploaded)
            {
                shown.showOptions.insert(ResultShowOption::ShowLink);
                if (answer != RequestResult::Done && task->info.getShareableLink)
                {
                    shown.showOptions.insert(ResultShowOption::CannotShare);
                    answer = RequestResult::Done;
                }
            }
            if (!task->needSaveAfterExport)
                shown.showOptions.insert(ResultShowOption::FileNotKept);
        }
        // Copies of everything needed go into the lambda and qApp is its context, so the result is
        // still processed when the target is reset or destroyed before the event loop gets to it.
        const std::shared_ptr<ResultStrategy> behaviour = result;
        QTimer::singleShot(0, qApp, [behaviour, shown, answer] { behaviour->Process(shown, answer); });
    }

    GoogleDriveSharingManager& owner;
    // Members are initialized in this order: the initializer of protocolWrapper reads
    // socialSettings, which must therefore stay declared above it.
    Korvel::NotNull<std::shared_ptr<SocialSettings>> socialSettings;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    Korvel::NotNull<std::shared_ptr<App::ILinksGenerator>> linksGenerator;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> convertationSettings;
    Korvel::NotNull<std::shared_ptr<IProjectStreamsBuilder>> streamsBuilder;
    Korvel::NotNull<std::shared_ptr<IConvertationSettingsController>> controller;
    RetranslateProtocolWrapper protocolWrapper;
    // The pointer does not own the window: Reset schedules its deletion and the manager's
    // destructor deletes it at once; the pointer turns null by itself when the window is gone.
    QPointer<Dialog> dialog;
    GoogleDriveAuthLogic loginLogic;
    // A member that also has the manager as QObject parent: m_impl is destroyed before the
    // manager's QObject base, so this object has left the parent's child list by then and is not
    // deleted twice.
    GoogleDriveSharingLogic uploadLogic;
    ProjectManager projectManager;
    QPointer<AuthorizationDialog> authorizationDialog;
    Korvel::NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<IProgressStrategy>> progress;
    Korvel::NotNull<std::shared_ptr<ResultStrategy>> result;
    std::optional<SharingTask> task;
    // True between the choice to save only and the Upload call that follows the conversion; a new
    // request, a sign-in or a reset clears it.
    bool saveOnlyRequested = false;
};

GoogleDriveSharingManager::GoogleDriveSharingManager(
    const std::shared_ptr<SocialSettings>& socialSettings, const std::shared_ptr<IFileManager>& fileManager,
    const std::shared_ptr<App::ICustomizationManager>& customization,
    const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
    const std::shared_ptr<App::ILinksGenerator>& linksGenerator, const std::shared_ptr<PathsSettings>& pathsSettings,
    const std::shared_ptr<ConvertationSettings>& convertationSettings,
    const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
    const std::shared_ptr<IConvertationSettingsController>& controller,
    const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider, const std::shared_ptr<IProgressStrategy>& progress,
    const std::shared_ptr<ResultStrategy>& result)
    : m_impl(new Impl(*this, socialSettings, fileManager, customization, lookAndFeel, linksGenerator, pathsSettings,
                      convertationSettings, streamsBuilder, controller, parentProvider, progress, result))
{
    if (InstanceRegistry* registry = InstanceRegistry::Instance())
        registry->Register<AbstractSharingManager>(this);
    Impl* impl = m_impl.get();
    connect(&impl->uploadLogic, &GoogleDriveSharingLogic::UploadFinished, impl, &Impl::OnUploadFinished);
    connect(&impl->uploadLogic, &GoogleDriveSharingLogic::SharingFinished, impl, &Impl::OnSharingFinished);
    connect(&impl->uploadLogic, &GoogleDriveSharingLogic::ProgressChanged, impl,
            [impl](int percent, const QTime& elapsed, const QTime& remained) {
                impl->progress->Process(float(percent / 100.0), elapsed, remained);
            });
    // Cancelling from the progress goes to the upload, not to Cancel: the task stays, so the end
    // of the cancelled upload passes IsCurrent and finishes the share with a result.
    connect(impl->progress.get().get(), &IProgressStrategy::CancelRequested, &impl->uploadLogic,
            &GoogleDriveSharingLogic::CancelUpload);
    connect(&impl->loginLogic, &AbstractAuthLogic::UserStateUpdated, this,
            [impl](AbstractAuthLogic::UserState state) { impl->OnUserStateUpdated(state); });
    impl->loginLogic.UpdateUserInfo();
}

GoogleDriveSharingManager::~GoogleDriveSharingManager()
{
    if (InstanceRegistry* registry = InstanceRegistry::Instance())
        registry->Unregister<AbstractSharingManager>(this);
    // The guarded pointer does not own the dialog, and objects made for the dialog were given
    // loginLogic, a member of Impl, so the dialog is deleted here, before m_impl goes.
    if (m_impl->dialog)
        delete m_impl->dialog.data();
}

// A file that is neither image nor video, or does not exist, is reported and cancelled; a video
// that fails to load is logged and cancelled without a result. Otherwise the share waits for the
// dialog's StartRequested.
void GoogleDriveSharingManager::ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts)
{
    Impl& impl = *m_impl;
    const bool image = impl.projectManager.IsImageProject(file);
    const bool video = impl.projectManager.IsVideoProject(file);
    if ((!image && !video) || !file.exists())
    {
        impl.ShowResult(RequestResult::Error, {ResultShowOption::FileNotKept, ResultShowOption::CapturedFileNotLoaded});
        Cancel();
        return;
    }
    impl.task = SharingTask();
    impl.saveOnlyRequested = false;
    impl.task->context.source = file;
    if (image)
        impl.task->context.photo = PhotoConvertationContext{std::string(), 100};
    if (video)
    {
        const auto failed = [&](const std::string& reason) {
            LOG(ERROR) << __PRETTY_FUNCTION__ << " Cannot load project: " << file.utf8string() << reason;
            Cancel();
        };
        try
        {
            impl.projectManager.LoadProject(file);
            impl.task->context.video = VideoConvertationContext();
            impl.task->context.video->cuts = cuts;
            impl.task->context.video->project = impl.projectManager.GetCurrentProject();
        }
        catch (const std::exception& error)
        {
            failed(std::string("; reason: ") + error.what());
            return;
        }
        catch (...)
        {
            failed(std::string());
            return;
        }
    }
    if (!impl.dialog)
        impl.CreateSharingDialogs();
    impl.dialog->SetFileContext(impl.task->context);
    impl.ShowSharingDialog();
}

void GoogleDriveSharingManager::Upload(const ConvertationContext& context)
{
    Impl& impl = *m_impl;
    // The user chose saving only: the converted file itself is the outcome, so it bypasses the
    // upload and FinishSharing, which could remove it.
    if (impl.saveOnlyRequested)
    {
        impl.saveOnlyRequested = false;
        if (impl.authorizationDialog)
            impl.authorizationDialog->hide();
        // A slot may let this target go.
        const QPointer<GoogleDriveSharingManager> self(this);
        emit SharingFinished(context.target, true);
        if (self)
            Reset();
        return;
    }
    if (impl.loginLogic.IsLoggedIn() && impl.task)
    {
        impl.task->context = context;
        if (impl.uploadLogic.StartUpload(impl.task->context.target, impl.task->info))
        {
            impl.task->stage = SharingTask::Stage::Uploading;
            impl.OnStartUpload();
            impl.EmitSharingStarted();
            return;
        }
    }
    // Reported before Cancel, because Cancel clears the task from which ShowResult takes its
    // context.
    impl.ShowResult(RequestResult::Error, {});
    Cancel();
}

void GoogleDriveSharingManager::Cancel()
{
    Reset();
    emit SharingCanceled();
}

void GoogleDriveSharingManager::Reset()
{
    m_impl->Reset();
}

Type GoogleDriveSharingManager::GetType() const
{
    return Type::GoogleDrive;
}

QString GoogleDriveSharingManager::GetSharingName() const
{
    return QStringLiteral("Google Drive");
}

Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    // Registered as its own type alone, so Resolve has to ask for the concrete class; the two
    // calls below choose which implementation serves each interface for this target.
    builder.registerType<GoogleDriveSharingManager>()
        .with<IProgressStrategy, SharingProgressBehaviour>()
        .with<GoogleDriveSharingManager::ResultStrategy, SharingResultBehaviour>();
    return builder;
}

std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context)
{
    return context.resolve<GoogleDriveSharingManager>();
}
}
