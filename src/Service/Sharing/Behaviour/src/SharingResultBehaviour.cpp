/*
 * Ends an upload for the user: Process plays a sound and passes the result to one of three virtual
 * handlers. The cancel and error handlers choose a text and share ShowErrorDialog, while the
 * success handler opens the result dialog. A text supplied in the context's status messages takes
 * precedence over the built-in ones. The shared collaborators sit in Impl and are checked for null
 * when it is built.
 */
#include "Korvel/Rv/Sharing/SharingResultBehaviour.h"

#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/ResultSharingDialog.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <Korvel/Util/AlertBox.h>
#include <MM/ISimpleAudioPlayer.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
// The translation context under which the texts here are looked up. Changing it, or a source text,
// makes the lookup miss and shows the untranslated English.
const char kContext[] = "SocialService";

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Starts with two line breaks in HTML, so it is meant to be appended to another sentence in rich
// text.
QString SavedSentence()
{
    return QStringLiteral("<br><br>") + Tr("The file has been saved successfully.");
}
}

// Filled by aggregate initialization in the constructor, so the order of the members must match
// the order of the arguments there.
struct SharingResultBehaviour::Impl
{
    Korvel::NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    Korvel::NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<ISimpleAudioPlayer>> audioPlayer;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> linksOpener;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;

    // The user's choice for this type of sound is asked first; playback is asynchronous, so the
    // dialog that follows does not wait for it.
    void PlaySound(SoundNotificationType type)
    {
        if (uiSettings->IsSoundNotificationEnabled(type))
            audioPlayer->AsyncPlay(uiSettings->GetSoundNotificationPath(type));
    }
};

SharingResultBehaviour::SharingResultBehaviour(const std::shared_ptr<IUiSettings>& uiSettings,
                                               const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                                               const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                                               const std::shared_ptr<IFileManager>& fileManager,
                                               const std::shared_ptr<App::ILinksOpener>& linksOpener,
                                               const std::shared_ptr<App::ICustomizationManager>& customization)
    : m_impl(new Impl{uiSettings, parentProvider, audioPlayer, fileManager, linksOpener, customization})
{
}

SharingResultBehaviour::~SharingResultBehaviour() = default;

void SharingResultBehaviour::SetSuccessText(const std::function<QString()>&)
{
}

void SharingResultBehaviour::Process(const SharingResultContext& resultContext, const Social::RequestResult& result)
{
    // Played before the switch because the handlers block until their dialog closes. A cancelled
    // upload gets the error sound too.
    m_impl->PlaySound(result == Social::RequestResult::Done ? SoundNotificationType::Success
                                                            : SoundNotificationType::Error);
    switch (result)
    {
    case Social::RequestResult::Done:
        OnSuccessSharing(resultContext);
        break;
    case Social::RequestResult::Error:
        OnError(resultContext);
        break;
    case Social::RequestResult::Cancelled:
        OnCancel(resultContext);
        break;
    }
}

// The text is picked in order: the target's own message, then the short sentence when no file was
// kept, then the long one that suggests a manual upload and says the file was saved. The last
// would be untrue without a file on disk.
void SharingResultBehaviour::OnCancel(const SharingResultContext& resultContext)
{
    const auto message = resultContext.statusMessages.find(SharingResultContext::ResultStatus::Cancelled);
    QString text;
    if (message != resultContext.statusMessages.end())
        text = *message;
    else if (resultContext.Has(ResultShowOption::FileNotKept))
        text = Tr("File uploading has been canceled.");
    else
        text = Tr("File uploading has been canceled. You can upload your video manually.") + SavedSentence();
    ShowErrorDialog(resultContext, text, Korvel::Util::AlertBox::Warning);
}

void SharingResultBehaviour::OnError(const SharingResultContext& resultContext)
{
    const auto message = resultContext.statusMessages.find(SharingResultContext::ResultStatus::Failed);
    QString text;
    if (message != resultContext.statusMessages.end())
        text = *message;
    else if (resultContext.Has(ResultShowOption::CapturedFileNotLoaded))
        text = Tr("Can't load captured file.");
    else
    {
        text = Tr("Your file cannot be uploaded because there is some error");
        // With FileNotKept the error stands alone; otherwise the sentence about the saved file
        // follows it after a blank line.
        if (!resultContext.Has(ResultShowOption::FileNotKept))
            text += SavedSentence();
    }
    ShowErrorDialog(resultContext, text, Korvel::Util::AlertBox::Error);
}

void SharingResultBehaviour::OnSuccessSharing(const SharingResultContext& resultContext)
{
    UI::ResultSharingDialog::Exec(resultContext, m_impl->customization.get(), m_impl->fileManager.get(),
                                  m_impl->linksOpener.get(), m_impl->parentProvider->GetParent());
}

void SharingResultBehaviour::ShowErrorDialog(const SharingResultContext& resultContext, const QString& text, int level)
{
    const bool fileKept = !resultContext.Has(ResultShowOption::FileNotKept);
    // The box has a parent that may delete it while it is open; QPointer then turns null, which
    // the check after Exec relies on.
    QPointer<Korvel::Util::AlertBox> box =
        new Korvel::Util::AlertBox(level, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                   m_impl->parentProvider->GetParent(), Korvel::Util::AlertBox::DefaultFlags());
    box->setObjectName(QStringLiteral("ErrorUploadOnSocialServiceAlertBox"));
    // Without a kept file the button keeps its standard label and, as fileKept is false, only
    // closes the alert.
    if (fileKept)
        box->button(QMessageBox::Ok)->setText(Tr("View in folder"));
    // Cancel is hidden below but stays part of the box as its default button, so the default
    // action dismisses the alert and does not open a folder.
    box->setDefaultButton(QMessageBox::Cancel);
    box->ensurePolished();
    box->button(QMessageBox::Cancel)->hide();

    // The alert runs its own loop, which this behaviour and its caller may not outlive: what is
    // needed after it is copied first.
    const std::shared_ptr<IFileManager> fileManager = m_impl->fileManager.get();
    // A copy, because resultContext is a reference to the caller's data.
    const Korvel::ioPath target = resultContext.context.target;
    // From here on only local variables may be used, neither members nor the arguments passed by
    // reference.
    const QMessageBox::StandardButton answer = box->Exec();
    if (box)
        box->deleteLater();
    // The file may have been moved or deleted while the alert was open, so its existence is
    // checked only now.
    if (answer == QMessageBox::Ok && fileKept && !target.empty() && target.exists())
        fileManager->ExploreFile(target);
}
}
