/*
 * Shows how a conversion ended. Process picks by stop reason between a modal success page and an
 * alert about the destination folder. The success page is one reused dialog: ShowSuccess gives it
 * a parent and keeps the context, the dialog's signals read that context, and Close lets go of
 * both. The alert is created anew each time.
 */
#include "Korvel/Rv/Converting/ConvertationStrategies.h"

#include "SoundNotification.h"

#include <Capture/Messages.h>
#include <ConvertationDialog/ConvertationDialog.h>
#include <FS/IFileManager.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Util/AlertBox.h>
#include <Korvel/Util/ModalResponder.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace Korvel::Rv
{
// A QObject, so that it can be the receiver of the connections below and be watched by a QPointer.
class ConvertationResultStrategy::Impl : public QObject
{
public:
    Impl(const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<UI::ParentProvider>& parentProvider,
         const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer, const std::shared_ptr<IFileManager>& fileManager)
        : dialog(nullptr)
        , uiSettings(uiSettings)
        , parentProvider(parentProvider)
        , audioPlayer(audioPlayer)
        , fileManager(fileManager)
    {
        // The lambda writes this->fileManager because the constructor parameter has the same name
        // and is not captured.
        connect(&dialog, &UI::ConvertationDialog::SuccessButtonClicked, this, [this] {
            // A copy, independent of the stored context that Close resets.
            const Korvel::ioPath target = finished.target;
            // The file may have been moved or deleted while the page was open; then the button
            // only closes the page.
            if (!target.empty() && target.exists())
                this->fileManager->ExploreFile(target);
            Close();
        });
        connect(&dialog, &UI::ConvertationDialog::CloseRequest, this, [this] { Close(); });
    }

    // Can run twice for one page, from a signal and again at the end of ShowSuccess. Each step may
    // be repeated without effect.
    void Close()
    {
        // The dialog is a plain member, so it must not stay a child of a widget that would delete
        // it.
        dialog.setParent(nullptr, dialog.windowFlags());
        finished = ConvertationContext();
        dialog.hide();
    }

    void ShowSuccess(const ConvertationContext& context)
    {
        // Done before the page is shown, because changing the parent hides a widget.
        dialog.setParent(parentProvider->GetParent(), dialog.windowFlags());
        // Stored before the modal call, since the button's handler needs the target while that
        // call is still running.
        finished = context;
        // Played first, because the modal call below returns only after the page is answered.
        PlaySoundNotification(*uiSettings, *audioPlayer, SoundNotificationType::Success);
        dialog.SetSuccessText(QCoreApplication::translate("Converting", "Your video was succesfully saved"));
        dialog.SetMode(UI::ConvertationDialog::Success);
        // The strategy may be destroyed while the page is open, and then no member may be touched
        // afterwards.
        const QPointer<Impl> alive(this);
        Korvel::Util::ExecModalDialog(&dialog, QStringLiteral("ConvertationDialog"));
        // Answered without being shown (a responder): let go of the request all the same.
        if (alive && !dialog.isVisible())
            Close();
    }

    void ShowInvalidDestination()
    {
        QPointer<Korvel::Util::AlertBox> box = new Korvel::Util::AlertBox(
            Korvel::Util::AlertBox::Error, QString(), Messages::GetInvalidDestinationPathMessage(), QMessageBox::Ok,
            parentProvider->GetParent(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box->Exec();
        // Null if the parent was destroyed during Exec and deleted the box with it.
        if (box)
            box->deleteLater();
    }

    UI::ConvertationDialog dialog;
    ConvertationContext finished;
    Korvel::NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<ISimpleAudioPlayer>> audioPlayer;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
};

ConvertationResultStrategy::ConvertationResultStrategy(const std::shared_ptr<IUiSettings>& uiSettings,
                                                       const std::shared_ptr<UI::ParentProvider>& parentProvider,
                                                       const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                                                       const std::shared_ptr<IFileManager>& fileManager)
    : m_impl(new Impl(uiSettings, parentProvider, audioPlayer, fileManager))
{
}

ConvertationResultStrategy::~ConvertationResultStrategy() = default;

// Ignored, as ShowSuccess sets its own fixed text.
void ConvertationResultStrategy::SetSuccessText(const std::function<QString()>&)
{
}

void ConvertationResultStrategy::Process(const ConvertationContext& context,
                                         const IConverterObserver::StopReason& reason)
{
    if (reason == IConverterObserver::Finished)
        m_impl->ShowSuccess(context);
    else if (reason == IConverterObserver::DestinationDirError)
        m_impl->ShowInvalidDestination();
}
}
