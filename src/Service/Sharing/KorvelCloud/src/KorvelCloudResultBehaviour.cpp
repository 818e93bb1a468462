/*
 * Chooses how the end of a share is shown. A screenshot that was uploaded with a web link goes to
 * the clipboard and a desktop notification, and the other cases are passed to the base class. The
 * checks run in a fixed order: first the link of a success, then the kind of file and the outcome.
 */
#include "Korvel/Rv/Sharing/KorvelCloudResultBehaviour.h"

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/DesktopNotification/Notification.h>
#include <Korvel/DesktopNotification/Presenter.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Sharing
{
KorvelCloudResultBehaviour::KorvelCloudResultBehaviour(const std::shared_ptr<IUiSettings>& uiSettings,
                                                       const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                                                       const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                                                       const std::shared_ptr<IFileManager>& fileManager,
                                                       const std::shared_ptr<App::ILinksOpener>& linksOpener,
                                                       const std::shared_ptr<App::ICustomizationManager>& customization)
    : SharingResultBehaviour(uiSettings, parentProvider, audioPlayer, fileManager, linksOpener, customization)
    , m_customization(customization)
    , m_presenter(DesktopNotification::Presenter::Factory::GetInstance().CreateNativePresenterOrCustomWithParams(
          4000, 1, QStringLiteral("KorvelCloudSharingNotification")))
{
}

KorvelCloudResultBehaviour::~KorvelCloudResultBehaviour() = default;

void KorvelCloudResultBehaviour::Process(const SharingResultContext& resultContext, const Social::RequestResult& result)
{
    // Tested before the video branch, so that a video without a web link is turned into an error
    // too. The context goes on unchanged; just the outcome is replaced.
    if (result == Social::RequestResult::Done && !IsWebLink(resultContext.link))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": a share without a web link is no success";
        SharingResultBehaviour::Process(resultContext, Social::RequestResult::Error);
        return;
    }
    // A context with its video part set is a recording. Past this point the share is a screenshot,
    // the outcome is Done and the link is a web link.
    if (resultContext.context.video || result != Social::RequestResult::Done)
    {
        SharingResultBehaviour::Process(resultContext, result);
        return;
    }
    QGuiApplication::clipboard()->setText(resultContext.link.toString(), QClipboard::Clipboard);
    // The shortcut is written the way the platform shows it, for example Ctrl+V on Windows.
    const QString paste = QKeySequence(Qt::CTRL + Qt::Key_V).toString(QKeySequence::NativeText);
    // The text is the lookup key for its translation, and %1 must stay in every translation to
    // receive the shortcut.
    const QString message =
        QCoreApplication::translate("KorvelCloudSharing", "Screenshot link saved to Clipboard.\n(click %1 to paste)")
            .arg(paste, 0, QLatin1Char(' '));
    const QString title = QString::fromStdString(m_customization->GetProductNameWithOrganization());
    m_presenter->ShowNotification(std::make_shared<DesktopNotification::Notification::Information>(title, message));
}
}
