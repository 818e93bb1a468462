/*
 * Drives a YouTube share from the recording to the uploaded video. ShareFile loads the project and
 * shows the upload dialog; its Start request leads to a conversion, with the authorization dialog
 * in between when the account has a problem. The owner of the conversion answers
 * ConvertingRequested by calling Upload with the converted file, and the upload's end posts the
 * result, may delete that file and resets. The pending share ties these steps together: the later
 * ones do nothing or fail without it. Signals may run code that resets or destroys the manager, so
 * values are copied before they are emitted.
 */
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingManager.h"

#include "Korvel/Rv/Sharing/YouTube/YouTubeAuthLogic.h"
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingDialog.h"
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingErrorHandler.h"
#include "Korvel/Rv/Sharing/YouTube/YouTubeSharingLogic.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/InstanceRegistry.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Rv/Sharing/RetranslateProtocolWrapper.h>
#include <Korvel/Rv/Sharing/ServiceProtocol.h>
#include <Korvel/Rv/Sharing/SharingAuthorizationDialog.h>
#include <Korvel/Rv/Sharing/SignInNotSetUpAlert.h>
#include <Korvel/Rv/Sharing/SocialAuthConnector.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Util/ModalResponder.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <glog/logging.h>

#include <filesystem>
#include <optional>

namespace Korvel::Rv::Service::Sharing::YouTube
{
namespace
{
using Sharing::UI::SharingAuthorizationDialog;
using UI::YouTubeSharingDialog;
using UI::YouTubeSharingErrorHandler;
using Options = std::set<ResultShowOption>;

std::shared_ptr<Social::BaseProtocol> BaseProtocolOf(const std::shared_ptr<SocialSettings>& settings)
{
    return YouTubeProtocolOf(*Korvel::NotNull<std::shared_ptr<SocialSettings>>(settings)).base;
}

// The error_code overload does not throw: a path that cannot be examined counts as missing, as
// does an empty one.
bool Exists(const Korvel::ioPath& path)
{
    std::error_code error;
    return !path.utf8string().empty() && std::filesystem::exists(path.utf8string(), error);
}
}

class YouTubeSharingManager::Impl : public QObject
{
public:
    // The share between ShareFile and its end.
    struct PendingShare
    {
        bool needSaveAfterExport = false;
        // Replaced as the share moves on: ShareFile fills in the source, project and cuts,
        // SharingRequested takes the dialog's version, and Upload takes the one whose target is
        // the converted file.
        ConvertationContext context;
        YouTubeSharingLogic::YouTubeInfoData info;
        // The file this share's conversion made; the only file the share may delete.
        std::optional<Korvel::ioPath> convertedFile;
        // An upload of this share runs: only its end is this share's end.
        bool uploading = false;
    };

    // What the authorization dialog's run asked for, done once its loop has returned.
    enum class AfterAuthorization
    {
        Nothing,
        Convert,
        SaveOnly,
    };

    // The order of the initializers follows the member declarations. uploadLogic is a member
    // although the manager is its QObject parent: Impl dies before the manager's QObject part, so
    // uploadLogic leaves the parent's child list first and is not deleted twice.
    Impl(YouTubeSharingManager& manager, const std::shared_ptr<SocialSettings>& socialSettings,
         const std::shared_ptr<PathsSettings>& pathsSettings, const std::shared_ptr<IProjectStreamsBuilder>& streams,
         const std::shared_ptr<IFileManager>& fileManager,
         const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
         const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
         const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
         const std::shared_ptr<IProgressStrategy>& progress, const std::shared_ptr<ResultStrategy>& result)
        : manager(manager)
        , dialog(new YouTubeSharingDialog(errors, socialSettings, pathsSettings, streams, customization, lookAndFeel,
                                          linksGenerator))
        , loginLogic(socialSettings, errors)
        , uploadLogic(socialSettings, &manager)
        , protocolWrapper(customization, lookAndFeel, BaseProtocolOf(socialSettings))
        , connector(loginLogic, *dialog)
        , projectManager(fileManager)
        , authorizationDialog(new SharingAuthorizationDialog(dialog))
        , parents(parentProvider)
        , progress(progress)
        , result(result)
    {
        // The manager's own constructor is still running here, but its AbstractSharingManager base
        // is already complete, so a pointer to that base can be registered.
        registration = AutoInstanceRegistrator(static_cast<AbstractSharingManager*>(&manager));
        dialog->SetPrivacyDescriptionFetcher([this] { return uploadLogic.GetPrivacyField(); });
        dialog->SetCategoryDescriptionFetcher([this] { return uploadLogic.GetCathegoryField(); });

        // The explicit this-> picks the member; a plain manager would name the constructor's
        // parameter, which the lambda does not capture.
        connect(dialog, &YouTubeSharingDialog::CancelRequested, this, [this] { this->manager.Cancel(); });
        connect(dialog, &YouTubeSharingDialog::StartRequested, this, &Impl::SharingRequested);
        connect(&uploadLogic, &YouTubeSharingLogic::ProgressChanged, this,
                [this](int percent, const QTime& elapsed, const QTime& remained) {
                    // The strategy takes a fraction: 45 percent becomes 0.45.
                    this->progress->Process(static_cast<float>(percent / 100.0), elapsed, remained);
                });
        connect(&uploadLogic, &YouTubeSharingLogic::UploadFinished, this, &Impl::OnUploadFinished);
        // Cancelling from the progress display stops only the upload. The share stays until the
        // upload's end arrives in OnUploadFinished, which posts a result, unlike the dialog's
        // cancel, which resets at once.
        connect(progress.get(), &IProgressStrategy::CancelRequested, this, [this] { uploadLogic.CancelUpload(); });
        connect(&loginLogic, &AbstractAuthLogic::UserStateUpdated, &manager,
                [this](AbstractAuthLogic::UserState state) { OnUserStateUpdated(state); });
        // loginLogic already asked in its constructor, before the connection above was made.
        // Asking again lets the later listeners hear the state too.
        loginLogic.UpdateUserInfo();
        errors.Retranslate();
    }

    ~Impl() override
    {
        // The dialog may already be gone with a parent window that was closed while it showed.
        if (dialog)
            parents->RemoveParent(dialog);
        delete dialog.data();
    }

    // Starts a new share, or ends in Cancel() and false. A missing file also posts a result to the
    // user, while a project that fails to load is only logged.
    bool ShareFile(const Korvel::ioPath& path, const CutIntervals& cuts)
    {
        if (!Exists(path))
        {
            PostResult(Social::RequestResult::Error, QUrl(),
                       {ResultShowOption::FileNotKept, ResultShowOption::CapturedFileNotLoaded});
            manager.Cancel();
            return false;
        }
        try
        {
            // Thrown inside the try so that a lost dialog takes the same way out as a failed load.
            if (!dialog)
                throw std::runtime_error("the upload dialog is gone");
            // Loaded before the share is created, because the context needs the current project.
            projectManager.LoadProject(path);
            pendingShare = PendingShare();
            VideoConvertationContext video;
            video.project = projectManager.GetCurrentProject();
            video.cuts = cuts;
            pendingShare->context.video = video;
            pendingShare->context.source = path;
            dialog->SetFileContext(pendingShare->context);
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << " Cannot load project: " << path.utf8string()
                       << "; reason: " << error.what();
            manager.Cancel();
            return false;
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << " Cannot load project: " << path.utf8string();
            manager.Cancel();
            return false;
        }
        ShowSharingDialog();
        return true;
    }

    // Name and picture are emptied first so that the last account's do not show while
    // UpdateUserInfo() fetches the current ones.
    void ShowSharingDialog()
    {
        dialog->SetUserName(QString());
        dialog->SetUserPicture(QPixmap());
        dialog->SetLoginStatus(loginLogic.IsLoggedIn());
        loginLogic.UpdateUserInfo();
        // The parent is read before PushParent, or the dialog could be given itself as parent. The
        // flags are passed along because setParent without them would turn the window into an
        // embedded widget. Changing the parent also hides it, so show() must follow.
        dialog->setParent(parents->GetParent(), dialog->windowFlags());
        dialog->show();
        parents->PushParent(dialog);
    }

    // Undoes the PushParent of ShowSharingDialog. It runs at the conversion request and again in
    // Reset, so the dialog may already be hidden and removed.
    void HideSharingDialog()
    {
        if (!dialog)
            return;
        dialog->hide();
        parents->RemoveParent(dialog);
    }

    // A signed-out user and a restricted account each open the authorization dialog in their own
    // state. The last branch converts directly and relies on Start being disabled while a title or
    // preset problem stands.
    void SharingRequested(const ConvertationContext& context, const YouTubeSharingLogic::YouTubeInfoData& info,
                          bool needSaveAfterExport)
    {
        if (!pendingShare)
            return;
        pendingShare->needSaveAfterExport = needSaveAfterExport;
        pendingShare->info = info;
        pendingShare->context = context;
        if (errors.IsUserNotLoggedInAndNoError())
            RunAuthorization(SharingAuthorizationDialog::NotAuthorized);
        else if (errors.IsProfileInvalid())
            RunAuthorization(SharingAuthorizationDialog::AccountLimited);
        else
            RequestConversion(AfterAuthorization::Convert);
    }

    // "Authorize": without a client id the user learns why nothing can happen.
    void LogIn()
    {
        if (loginLogic.IsSignInConfigured())
            return loginLogic.LogIn();
        LOG(WARNING) << "YouTube: sign-in is not set up (no client id or no service address)";
        Korvel::Rv::UI::ShowSignInNotSetUp(authorizationDialog.data());
    }

    // The first button signs in, or for a restricted account just closes the dialog, which leaves
    // the follow-up at Nothing and the upload dialog open. The second button saves only in both
    // states.
    void SwitchAuthorization(SharingAuthorizationDialog::State state)
    {
        const SharingAuthorizationDialog::Action first = state == SharingAuthorizationDialog::NotAuthorized
                                                             ? SharingAuthorizationDialog::Action([this] { LogIn(); })
                                                             : SharingAuthorizationDialog::Action([this] { authorizationDialog->hide(); });
        authorizationDialog->SwitchDialogState(first, [this] { EndAuthorization(AfterAuthorization::SaveOnly); }, state);
    }

    // The sign-in or the choice to save only; the conversion is asked for once the dialog's loop
    // has returned, and only when this target and its share still stand.
    void RunAuthorization(SharingAuthorizationDialog::State state)
    {
        // Cleared before the dialog runs, so closing it in any way other than through
        // EndAuthorization converts nothing.
        afterAuthorization = AfterAuthorization::Nothing;
        SwitchAuthorization(state);
        // The modal loop handles other events, which may destroy this object or reset the share;
        // no member may be read until both are checked.
        const QPointer<Impl> alive(this);
        Korvel::Util::ExecModalDialog(authorizationDialog, QStringLiteral("SharingAuthorizationDialog"));
        if (!alive || !pendingShare)
            return;
        const AfterAuthorization next = afterAuthorization;
        afterAuthorization = AfterAuthorization::Nothing;
        if (next != AfterAuthorization::Nothing)
            RequestConversion(next);
    }

    void EndAuthorization(AfterAuthorization next)
    {
        // Stored before hiding, since hiding lets the loop return to RunAuthorization, which reads
        // it.
        afterAuthorization = next;
        if (authorizationDialog)
            authorizationDialog->hide();
    }

    // Needs a pending share; the callers check for it. The context is copied because a slot of
    // ConvertingRequested may reset the share while the signal is still being delivered.
    // saveOnlyRequested is set before the signal, as Upload reads it to choose its path.
    void RequestConversion(AfterAuthorization kind)
    {
        HideSharingDialog();
        saveOnlyRequested = kind == AfterAuthorization::SaveOnly;
        const ConvertationContext context = pendingShare->context;
        if (saveOnlyRequested)
            emit manager.ConvertingRequested(context, true);
        else
            emit manager.ConvertingRequested(context);
    }

    // Account refreshes outside the authorization dialog change nothing here. During it, a good
    // sign-in goes on to the conversion, while a restricted account switches the open dialog to
    // its other state and its loop keeps running.
    void OnUserStateUpdated(AbstractAuthLogic::UserState state)
    {
        if (state != AbstractAuthLogic::LoggedIn && state != AbstractAuthLogic::InvalidProfile)
            return;
        if (!authorizationDialog || !authorizationDialog->isVisible())
            return;
        if (state == AbstractAuthLogic::InvalidProfile)
            SwitchAuthorization(SharingAuthorizationDialog::AccountLimited);
        else
            EndAuthorization(AfterAuthorization::Convert);
    }

    // Called with the finished conversion. A save-only request ends here as a success without any
    // upload. Otherwise the sign-in is checked again, since it may have been lost during the
    // conversion; if it was, or if the upload is refused, an error is posted and the share
    // cancelled.
    bool Upload(const ConvertationContext& context)
    {
        if (saveOnlyRequested)
        {
            if (authorizationDialog)
                authorizationDialog->hide();
            // A slot of SharingFinished may delete the manager and this object with it, so Reset()
            // runs only if it still exists.
            const QPointer<YouTubeSharingManager> alive(&manager);
            emit manager.SharingFinished(context.target, true);
            if (alive)
                manager.Reset();
            return true;
        }
        if (loginLogic.IsLoggedIn() && pendingShare)
        {
            pendingShare->context = context;
            pendingShare->convertedFile = context.target;
            if (uploadLogic.StartUpload(context.target, pendingShare->info))
            {
                // From here on OnUploadFinished accepts the end as this share's; it ignores an end
                // that comes while this is false.
                pendingShare->uploading = true;
                OnStartUpload();
                emit manager.SharingStarted(QStringLiteral("video"), StatisticsOf(*pendingShare));
                return true;
            }
        }
        PostResult(Social::RequestResult::Error, QUrl(), {});
        manager.Cancel();
        return false;
    }

    // Needs a pending share. The text is passed as a function, so it is translated when it is
    // asked for and can follow a change of language. It is set before OnStart so that the display
    // has it from the beginning.
    void OnStartUpload()
    {
        progress->SetSaveFormatTextGetter(
            [] { return QCoreApplication::translate("YouTubeSharing", "Uploading to YouTube"); });
        progress->OnStart(pendingShare->context);
    }

    // Without video or preset, RESOLUTION is empty. Privacy is sent in capitals, so "private"
    // becomes "PRIVATE".
    static QMap<QString, QString> StatisticsOf(const PendingShare& share)
    {
        const auto& preset = share.context.video ? share.context.video->preset : nullptr;
        return {{QStringLiteral("RESOLUTION"), preset ? QString::fromUtf8(preset->GetId().c_str()) : QString()},
                {QStringLiteral("CATEGORY"), share.info.categoryId},
                {QStringLiteral("PRIVACY"), share.info.privacy.toUpper()},
                {QStringLiteral("SAVE_TO"), share.needSaveAfterExport ? QStringLiteral("YES") : QStringLiteral("NO")}};
    }

    void OnUploadFinished(Social::RequestResult status, const QUrl& link)
    {
        // The end of an upload that a reset already let go belongs to no share.
        if (!pendingShare || !pendingShare->uploading)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the end of an upload of no share; ignored";
            return;
        }
        // Posted while the share still exists, because PostResult takes the context and the save
        // choice from it.
        PostResult(status, link, {});
        if (!pendingShare->needSaveAfterExport && pendingShare->convertedFile && Exists(*pendingShare->convertedFile))
        {
            // The converted file goes after a failed upload as well as a successful one, unless
            // the user chose to keep it. A failed removal is only logged and does not change the
            // reported status.
            std::error_code error;
            if (!std::filesystem::remove(pendingShare->convertedFile->utf8string(), error))
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot remove " << pendingShare->convertedFile->utf8string()
                             << ": " << error.message();
        }
        // Copied because Reset() destroys the share that holds it. The signal comes last, so its
        // slots find the manager ready for the next file.
        const Korvel::ioPath target = pendingShare->context.target;
        Reset();
        emit manager.SharingFinished(target, status == Social::RequestResult::Done);
    }

    // Brings the manager back to idle without emitting a signal of its own; Cancel() adds that. It
    // may run with no share or with a finished upload.
    void Reset()
    {
        if (dialog)
        {
            // Detached from its parent window so that closing that window later does not delete
            // the dialog, which is used again for the next share.
            dialog->setParent(nullptr, dialog->windowFlags());
            HideSharingDialog();
        }
        progress->OnStop();
        // The share goes first: a cancelled upload's end that follows belongs to no share.
        pendingShare.reset();
        uploadLogic.CancelUpload();
        projectManager.Reset();
    }

    // The caller's options are extended only when a share exists: one that does not keep its file
    // gets ShowLink and FileNotKept, one that keeps it only ShowLink.
    void PostResult(Social::RequestResult status, const QUrl& link, const Options& options)
    {
        progress->OnStop();
        SharingResultContext context;
        context.showOptions = options;
        if (pendingShare)
        {
            context.context = pendingShare->context;
            context.showOptions.insert(ResultShowOption::ShowLink);
            if (!pendingShare->needSaveAfterExport)
                context.showOptions.insert(ResultShowOption::FileNotKept);
        }
        context.link = link;
        const std::shared_ptr<ResultStrategy> strategy = result;
        // Runs from the event loop, after the caller has reset or cancelled. The lambda therefore
        // owns copies and reads nothing from the share. With the manager as context object, the
        // call is dropped if the manager is destroyed first.
        QTimer::singleShot(0, &manager, [strategy, context, status] { strategy->Process(context, status); });
    }

    YouTubeSharingManager& manager;
    // Declared before dialog and loginLogic, which receive a reference to it: members are built in
    // this order and destroyed in reverse.
    YouTubeSharingErrorHandler errors;
    // Becomes null when a parent window deletes the dialog, hence the checks before its use.
    QPointer<YouTubeSharingDialog> dialog;
    YouTubeAuthLogic loginLogic;
    YouTubeSharingLogic uploadLogic;
    RetranslateProtocolWrapper protocolWrapper;
    SocialAuthConnector connector;
    ProjectManager projectManager;
    QPointer<SharingAuthorizationDialog> authorizationDialog;
    Korvel::NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parents;
    Korvel::NotNull<std::shared_ptr<IProgressStrategy>> progress;
    Korvel::NotNull<std::shared_ptr<ResultStrategy>> result;
    // Empty means that no share runs. ShareFile fills it and Reset empties it.
    std::optional<PendingShare> pendingShare;
    AutoInstanceRegistrator registration;
    // Written at each conversion request and not cleared by Reset.
    bool saveOnlyRequested = false;
    AfterAuthorization afterAuthorization = AfterAuthorization::Nothing;
};

YouTubeSharingManager::YouTubeSharingManager(const std::shared_ptr<SocialSettings>& socialSettings,
                                             const std::shared_ptr<PathsSettings>& pathsSettings,
                                             const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                                             const std::shared_ptr<IFileManager>& fileManager,
                                             const std::shared_ptr<App::ICustomizationManager>& customization,
                                             const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                             const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                                             const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                                             const std::shared_ptr<IProgressStrategy>& progress,
                                             const std::shared_ptr<ResultStrategy>& result)
    : m_impl(new Impl(*this, socialSettings, pathsSettings, streamsBuilder, fileManager, customization, lookAndFeel,
                      linksGenerator, parentProvider, progress, result))
{
}

// Defined here, where Impl is a complete type, as deleting it requires.
YouTubeSharingManager::~YouTubeSharingManager() = default;

void YouTubeSharingManager::ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts)
{
    m_impl->ShareFile(file, cuts);
}

void YouTubeSharingManager::Upload(const ConvertationContext& context)
{
    m_impl->Upload(context);
}

// The reset comes first, so slots of SharingCanceled find no share and may start a new one.
void YouTubeSharingManager::Cancel()
{
    Reset();
    emit SharingCanceled();
}

void YouTubeSharingManager::Reset()
{
    m_impl->Reset();
}

Type YouTubeSharingManager::GetType() const
{
    return Type::YouTube;
}

QString YouTubeSharingManager::GetSharingName() const
{
    return QStringLiteral("YouTube");
}
}
