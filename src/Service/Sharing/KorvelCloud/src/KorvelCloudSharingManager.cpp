/*
 * Carries a share from the source file to the shown link. ShareFile builds a conversion request
 * and announces it; the converted file comes back through Upload, which signs in if needed, starts
 * the upload and returns while it runs. OnUploadFinished then shows the result, removes the copy,
 * clears the share and reports its end. One optional task holds everything about the current
 * share, and its stage decides whether Reset may drop it. Signing in runs a nested event loop, so
 * other calls can come in meanwhile, and the code checks its state again afterwards.
 */
#include "Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingManager.h"

#include "CloudShareRequest.h"

#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/InstanceRegistry.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudAuthLogic.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingLogic.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <glog/logging.h>

#include <filesystem>
#include <optional>
#include <set>

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
namespace
{
using Social::RequestResult;

// The longest wait for a sign-in, 10000 ms or ten seconds; after it the share fails with
// NoConnection.
const int SIGN_IN_WAIT_MS = 10000;
const char TEXT_CONTEXT[] = "KorvelCloudSharing";

QString Tr(const char* text)
{
    return QCoreApplication::translate(TEXT_CONTEXT, text);
}

// UploadError and any value outside the enum leave the switch and get the general text at the end.
QString TextOnSharingError(ErrorType errorType)
{
    switch (errorType)
    {
    case NoError:
        return QString();
    case NoConnection:
        return Tr("No connection with Korvel Cloud server. Please try again.");
    case NotEnoughSpace:
        return Tr("Not enough space on Korvel Cloud to share your file.");
    case UploadError:
        break;
    case NotSetUp:
        return Tr("Korvel Cloud is not set up in this copy of Lumetra: no address of the service is configured, so "
                  "nothing was sent. Whoever installed Lumetra can set it; the README tells how, under \"Online "
                  "services\".");
    }
    return Tr("Your file cannot be uploaded because there is some error");
}

// One share, from ShareFile to the end of its upload.
struct SharingTask
{
    enum class Stage
    {
        // The conversion runs; the share may be dropped.
        Prepared,
        // Inside Upload: signing in, then uploading. The share ends only with its own result.
        Busy,
    };

    bool uploaded = false;
    // The conversion request; from Upload on, the context of the converted file.
    ConvertationContext context;
    QUrl url;
    // ShareFile leaves it Prepared, Upload makes it Busy, and Fail sets it back so that the share
    // can be cleared.
    Stage stage = Stage::Prepared;
    // The cloud refused the session once in this share, and the share signed in afresh.
    bool signedInAgain = false;
    // Never removed at the end: the user's file, and a file that already had the requested name.
    Korvel::ioPath source;
    // Kept apart from the context's target, because Upload replaces the context and its file may
    // have another name than the one asked for.
    Korvel::ioPath requestedTarget;
    bool requestedTargetExisted = false;
};

// Compares the files on disk, not the spelling of the paths, so a link to the source counts as the
// source. If the comparison fails, for instance because neither file exists, the answer is false
// and no exception is thrown.
bool SameFile(const Korvel::ioPath& a, const Korvel::ioPath& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a.std_path(), b.std_path(), error) && !error;
}
}

// A QObject so that it can be the context of the connections and timers: when it is destroyed,
// those still pending are dropped with it.
class KorvelCloudSharingManager::Impl : public QObject
{
public:
    Impl(KorvelCloudSharingManager& owner, const std::shared_ptr<SocialSettings>& socialSettings,
         const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
         const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<IFileManager>& fileManager, const std::shared_ptr<IProgressStrategy>& progress,
         const std::shared_ptr<ConvertationSettings>& convertationSettings,
         const std::shared_ptr<PathsSettings>& pathsSettings,
         const std::shared_ptr<IConvertationSettingsController>& settingsController,
         const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
         const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
         const std::shared_ptr<SharingResultStrategy>& result)
        : owner(owner)
        , authLogic(socialSettings, hardwareIdSource)
        , uploadLogic(socialSettings)
        , projects(fileManager)
        , fileManager(fileManager)
        , customization(customization)
        , convertationSettings(convertationSettings)
        , pathsSettings(pathsSettings)
        , settingsController(settingsController)
        , streamsBuilder(streamsBuilder)
        , parentProvider(parentProvider)
        , progress(progress)
        , result(result)
    {
        // Without an instance registry the manager simply stays unregistered.
        if (InstanceRegistry::Instance())
            registration = AutoInstanceRegistrator(static_cast<AbstractSharingManager*>(&owner));
        connect(&uploadLogic, &KorvelCloudSharingLogic::UploadFinished, this, &Impl::OnUploadFinished);
        connect(&uploadLogic, &KorvelCloudSharingLogic::ProgressChanged, this,
                [this](int percent, const QTime& elapsed, const QTime& remained) {
                    // The strategy takes a fraction: 42 percent arrives as 0.42. The member needs
                    // this->, since the constructor's parameter has the same name.
                    this->progress->Process(percent / 100.0f, elapsed, remained);
                });
        // Cancelling in the dialog asks the upload to stop; the share then ends through
        // OnUploadFinished like any other.
        connect(this->progress.get().get(), &IProgressStrategy::CancelRequested, &uploadLogic,
                &KorvelCloudSharingLogic::CancelUpload);
    }

    ~Impl() override { registration.Reset(); }

    void ShareFile(const Korvel::ioPath& path, const CutIntervals& cuts)
    {
        if (task)
        {
            // The share under way keeps its file, its upload and its end report.
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": a share is under way; " << path.utf8string() << " refused";
            // Emitted directly and not through owner.Cancel(), which would also clear the running
            // share if it is still Prepared.
            emit owner.SharingCanceled();
            return;
        }
        const bool image = projects.IsImageProject(path);
        if (!path.exists() || (!image && !projects.IsVideoProject(path)))
        {
            // There is no task yet, so the result carries no context or link, and
            // CapturedFileNotLoaded keeps the upload messages out of it.
            ShowResult(RequestResult::Error, UploadError,
                       {ResultShowOption::FileNotKept, ResultShowOption::CapturedFileNotLoaded});
            owner.Cancel();
            return;
        }
        SharingTask prepared;
        try
        {
            // Holds references to the manager's collaborators and is needed just for this call.
            const CloudShareRequest request(projects, *pathsSettings, *convertationSettings, *settingsController,
                                            *streamsBuilder);
            prepared.context = image ? request.ForImage(path) : request.ForVideo(path, cuts);
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << " Cannot load project: " << path.utf8string() << "; reason: " << error.what();
            // The project may already be loaded when the preset turns out to be missing; Cancel
            // clears the project manager and the streams builder again.
            owner.Cancel();
            return;
        }
        catch (...)
        {
            LOG(ERROR) << " Cannot load project: " << path.utf8string();
            owner.Cancel();
            return;
        }
        prepared.source = path;
        prepared.requestedTarget = prepared.context.target;
        // Has to be asked before the conversion, because afterwards the converted file itself
        // exists under this name. If clip.mp4 is there already, RemoveConvertedCopy will keep it.
        prepared.requestedTargetExisted = prepared.context.target.exists();
        // Stored before the signal, so that a listener which calls Upload from its handler finds
        // the share. The signal passes the local context, which stays valid even if the task is
        // cleared meanwhile.
        task = prepared;
        emit owner.ConvertingRequested(prepared.context);
    }

    void Upload(const ConvertationContext& context)
    {
        if (task && task->stage == SharingTask::Stage::Busy)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": an upload runs already; " << context.target.utf8string()
                       << " refused";
            return;
        }
        // Upload also works without ShareFile before it. The source is noted even then, so that
        // the cleanup does not remove it when the context names it as the target too.
        if (!task)
        {
            task = SharingTask();
            task->source = context.source;
        }
        // Set before signing in: the nested event loop there can deliver another ShareFile, Upload
        // or Reset, and this stage makes them leave the share alone.
        task->stage = SharingTask::Stage::Busy;
        SignInAndUpload(context);
    }

    void Reset()
    {
        if (task && task->stage == SharingTask::Stage::Busy)
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": the running upload ends on its own";
            return;
        }
        Clear();
    }

private:
    void SignInAndUpload(const ConvertationContext& context)
    {
        // Checked first, so that the machine's identifier is not even read when there is no
        // address to send it to.
        if (!authLogic.IsSignInConfigured())
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the cloud is not set up (no https address of the service)";
            Fail(NotSetUp);
            return;
        }
        // The manager may be destroyed while the sign-in waits in its event loop; no member may be
        // touched before this pointer has been checked.
        const QPointer<Impl> alive(this);
        const bool signedIn = AuthorizeBeforeSharing();
        if (!alive || !task)
            return;
        if (!signedIn)
        {
            Fail(NoConnection);
            return;
        }
        // Clears what an earlier attempt left and replaces the conversion request with the context
        // of the converted file, which the end of the share reads.
        task->uploaded = false;
        task->url = QUrl();
        task->context = context;
        // False when the session has gone again or another upload is still tracked. No
        // UploadFinished follows then, so the share has to be ended here.
        if (!uploadLogic.StartUpload(context.target, context.photo ? SharingFileType::Image : SharingFileType::Video))
        {
            Fail(UploadError);
            return;
        }
        OnStartUpload();
    }

    // Waits for one sign-in: until it answers, the user cancels in the progress dialog, or the
    // time is up. Keeps user input, so that the dialog's cancel works meanwhile.
    bool AuthorizeBeforeSharing()
    {
        // Not merely a shortcut: LogIn sends no answer when the user is signed in already, and the
        // loop below would wait until the time is up.
        if (authLogic.IsLoggedIn())
            return true;
        progress->SetSaveFormatTextGetter([] { return Tr("Authorization in progress, please wait..."); });
        progress->OnStart(ConvertationContext());

        QEventLoop loop;
        // An answer may come from inside LogIn, before the loop runs. Quitting a loop that is not
        // running has no effect, so without this flag exec would then wait the full ten seconds.
        bool ended = false;
        const auto end = [&loop, &ended] {
            ended = true;
            loop.quit();
        };
        // The loop is the context of both connections and of the timer, so they end with it and
        // cannot call the lambda after its captured locals are gone.
        connect(&authLogic, &KorvelCloudAuthLogic::SignInAnswered, &loop, end);
        connect(progress.get().get(), &IProgressStrategy::CancelRequested, &loop, end);
        QTimer::singleShot(SIGN_IN_WAIT_MS, &loop, end);
        const QPointer<Impl> alive(this);
        authLogic.LogIn();
        if (!ended)
            loop.exec();
        if (!alive)
            return false;
        // After a timeout or a cancel the request is still open; it is withdrawn so that a late
        // answer does not sign the user in behind a failed share.
        if (!authLogic.IsLoggedIn())
            authLogic.Cancel();
        return authLogic.IsLoggedIn();
    }

    void OnStartUpload()
    {
        // Starts the progress display again with the upload text, in place of the sign-in text if
        // that was shown.
        progress->SetSaveFormatTextGetter([] { return Tr("Uploading to Korvel Cloud"); });
        progress->OnStart(ConvertationContext());
        QMap<QString, QString> parameters;
        parameters.insert(QStringLiteral("OUTPUT_FORMAT"),
                          QString::fromStdString(task->context.target.extension().utf8string()));
        // Recordings send no quality. A screenshot request that ForImage built for a format other
        // than jpg reports "-1".
        if (task->context.photo)
            parameters.insert(QStringLiteral("SCREENSHOT_QUALITY"), QString::number(task->context.photo->quality));
        emit owner.SharingStarted(task->context.photo ? QStringLiteral("photo") : QStringLiteral("video"), parameters);
    }

    void OnUploadFinished(RequestResult outcome, const QUrl& url, ErrorType errorType)
    {
        if (!task || task->stage != SharingTask::Stage::Busy)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": an upload ended that no share waits for";
            return;
        }
        // All three must hold: a plain error with the session still there is final, and so is a
        // second refusal, since signedInAgain stops the share from going round for ever.
        if (outcome == RequestResult::Error && !authLogic.IsLoggedIn() && !task->signedInAgain)
        {
            // The cloud refused the session and it was dropped: sign in afresh and send the file
            // again, once, from a fresh call rather than from inside the upload's answer.
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the session was refused; signing in again";
            task->signedInAgain = true;
            progress->OnStop();
            // The context is copied into the lambda, and the task is checked again because it may
            // have changed before the timer fires.
            QTimer::singleShot(0, this, [this, context = task->context] {
                if (task && task->stage == SharingTask::Stage::Busy)
                    SignInAndUpload(context);
            });
            return;
        }
        // Done before the task's fields are filled, so that the result, the link and
        // SharingFinished all treat this upload as failed.
        if (outcome == RequestResult::Done && !IsWebLink(url))
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": the upload gave no web link";
            outcome = RequestResult::Error;
            errorType = UploadError;
        }
        task->url = outcome == RequestResult::Done ? url : QUrl();
        task->uploaded = outcome == RequestResult::Done;
        // ShowResult and RemoveConvertedCopy both read the task, so they run before Clear. The
        // copy goes after a failed or cancelled upload too.
        ShowResult(outcome, errorType, {});
        RemoveConvertedCopy(*task);
        // Copied, because Clear destroys the task that holds the path.
        const Korvel::ioPath shared = task->context.target;
        Clear();
        // Comes after Clear, so a listener can start the next share from its handler without being
        // refused.
        emit owner.SharingFinished(shared, outcome == RequestResult::Done);
    }

    // Ends a share that never got an upload running. Needs a task.
    void Fail(ErrorType errorType)
    {
        ShowResult(RequestResult::Error, errorType, {});
        // Reset ignores a Busy share, so without this step Cancel would leave the task in place
        // and every later ShareFile would be refused.
        task->stage = SharingTask::Stage::Prepared;
        owner.Cancel();
    }

    void RemoveConvertedCopy(const SharingTask& ended)
    {
        const Korvel::ioPath& converted = ended.context.target;
        if (converted.empty() || !converted.exists())
            return;
        // A screenshot shot.png shared in the format png, from the screenshots folder itself, has
        // itself as its target; the first test keeps it. The second keeps a file that had the
        // requested name before the share.
        if (SameFile(converted, ended.source)
            || (ended.requestedTargetExisted && SameFile(converted, ended.requestedTarget)))
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": " << converted.utf8string() << " was there before; kept";
            return;
        }
        fileManager->Remove(converted);
    }

    // Takes a snapshot of the task and shows it later through the result strategy, so the caller
    // may clear the task right away. The progress display is stopped first.
    void ShowResult(RequestResult outcome, ErrorType errorType, std::set<ResultShowOption> options)
    {
        progress->OnStop();
        SharingResultContext shown;
        shown.showOptions = options;
        if (task)
        {
            shown.context = task->context;
            shown.link = task->url;
            shown.showOptions.insert(ResultShowOption::FileNotKept);
            if (task->uploaded)
            {
                shown.showOptions.insert(ResultShowOption::ShowLink);
                shown.showOptions.insert(ResultShowOption::CopyLinkAtOnce);
            }
        }
        // Both texts are supplied whatever the outcome is; the strategy gets the outcome beside
        // them. For NoError the failure text is empty.
        if (options.count(ResultShowOption::CapturedFileNotLoaded) == 0)
        {
            shown.statusMessages.insert(SharingResultContext::ResultStatus::Cancelled,
                                        Tr("File uploading has been canceled."));
            shown.statusMessages.insert(SharingResultContext::ResultStatus::Failed, TextOnSharingError(errorType));
        }
        // After the operation that produced the result, and after its end signals.
        const std::shared_ptr<SharingResultStrategy> strategy = result.get();
        // The lambda owns copies of the strategy pointer and the context. With this as the timer's
        // context, nothing is shown if the manager is destroyed first.
        QTimer::singleShot(0, this, [strategy, shown, outcome] { strategy->Process(shown, outcome); });
    }

    // Brings the manager back to idle. It often follows ShowResult, which has stopped the progress
    // display already, so a progress strategy must accept a repeated OnStop, and one without
    // OnStart.
    void Clear()
    {
        task.reset();
        progress->OnStop();
        projects.Reset();
        streamsBuilder->Reset();
    }

    KorvelCloudSharingManager& owner;
    KorvelCloudAuthLogic authLogic;
    KorvelCloudSharingLogic uploadLogic;
    ProjectManager projects;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> convertationSettings;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    Korvel::NotNull<std::shared_ptr<IConvertationSettingsController>> settingsController;
    Korvel::NotNull<std::shared_ptr<IProjectStreamsBuilder>> streamsBuilder;
    Korvel::NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<IProgressStrategy>> progress;
    Korvel::NotNull<std::shared_ptr<SharingResultStrategy>> result;
    // Empty when no share is under way; ShareFile refuses a new share while it is set.
    std::optional<SharingTask> task;
    AutoInstanceRegistrator registration;
};

KorvelCloudSharingManager::KorvelCloudSharingManager(
    const std::shared_ptr<SocialSettings>& socialSettings,
    const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
    const std::shared_ptr<App::ICustomizationManager>& customization, const std::shared_ptr<IFileManager>& fileManager,
    const std::shared_ptr<IProgressStrategy>& progress,
    const std::shared_ptr<ConvertationSettings>& convertationSettings,
    const std::shared_ptr<PathsSettings>& pathsSettings,
    const std::shared_ptr<IConvertationSettingsController>& settingsController,
    const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
    const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider, const std::shared_ptr<SharingResultStrategy>& result)
    : m_impl(new Impl(*this, socialSettings, hardwareIdSource, customization, fileManager, progress,
                      convertationSettings, pathsSettings, settingsController, streamsBuilder, parentProvider, result))
{
}

// Defined here, where Impl is a complete type, as the owning pointer needs for deleting it.
KorvelCloudSharingManager::~KorvelCloudSharingManager() = default;

void KorvelCloudSharingManager::ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts)
{
    m_impl->ShareFile(file, cuts);
}

void KorvelCloudSharingManager::Upload(const ConvertationContext& context)
{
    m_impl->Upload(context);
}

// For a Busy share Reset does nothing, so the signal goes out while the upload carries on to its
// own end. The upload itself is stopped by the progress strategy's CancelRequested.
void KorvelCloudSharingManager::Cancel()
{
    Reset();
    emit SharingCanceled();
}

void KorvelCloudSharingManager::Reset()
{
    m_impl->Reset();
}

Type KorvelCloudSharingManager::GetType() const
{
    return Type::KorvelCloud;
}

QString KorvelCloudSharingManager::GetSharingName() const
{
    return QStringLiteral("Korvel Cloud");
}
}
