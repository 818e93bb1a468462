/*
 * Reports a failed conversion: Process logs the error, plays the error sound and runs a modal
 * alert with the text MessageFor picks. The alert can lead to the Files settings page by its
 * renamed Ok button or by a link in the text. Both ways end in OpenFilesPage and share one link
 * constant.
 */
#include "Korvel/Rv/Converting/ConvertationStrategies.h"

#include "SoundNotification.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/NotNull.h>
#include <Korvel/Util/AlertBox.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
// MessageFor writes this link into the text and RouteLinks compares against it, so both must use
// the same constant.
const char kFilesPageLink[] = "rvm://ShowSettingsDialog/Files";

void OpenFilesPage()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kFilesPageLink)));
}

// Links in the box's labels open the settings page Files, and close the box first.
void RouteLinks(Korvel::Util::AlertBox* box)
{
    // Finds only labels that exist already, so the box must have its text before this runs.
    for (QLabel* label : box->findChildren<QLabel*>())
    {
        // Added to the present flags, so other interactions such as text selection stay as they
        // were.
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::LinksAccessibleByMouse);
        // A label that opens links itself does not emit linkActivated, and the handler below would
        // not run.
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, box, [box](const QString& link) {
            if (link != QLatin1String(kFilesPageLink))
                return;
            // Rejecting does not click the Ok button, so the page is opened once, by the next
            // line.
            box->reject();
            OpenFilesPage();
        });
    }
}
}

struct ConvertationErrorStrategy::Impl
{
    // Checked for null when the strategy is built, so Process can dereference them freely.
    Korvel::NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<ISimpleAudioPlayer>> audioPlayer;
};

ConvertationErrorStrategy::ConvertationErrorStrategy(const std::shared_ptr<IUiSettings>& uiSettings,
                                                     const std::shared_ptr<UI::ParentProvider>& parentProvider,
                                                     const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer)
    : m_impl(new Impl{uiSettings, parentProvider, audioPlayer})
{
}

// Defaulted here, where Impl is complete; the header only declares it and could not delete it.
ConvertationErrorStrategy::~ConvertationErrorStrategy() = default;

// Ignored, as a failure has no success text to show.
void ConvertationErrorStrategy::SetSuccessText(const std::function<QString()>&)
{
}

QString ConvertationErrorStrategy::MessageFor(const Proc::ProcessingError& error)
{
    switch (error.GetErrorCode())
    {
    case Proc::TRANSCODING_ERROR_NO_AUDIO_FOR_AUDIO_EXPORT:
        return QCoreApplication::translate(
            "ConverterWrapper", "This recording cannot be saved as an audio file, as it was captured without sound");
    case Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE:
        // Only AMR-NB gets the codec message. Any other codec leaves the switch and gets the
        // general text at the end.
        if (error.GetCodecId() == Conf::IFormatCodecAudio::CODEC_ID_AMR_NB)
            return QCoreApplication::translate(
                "ConverterWrapper", "The selected audio codec is not supported. Please choose a different audio codec.");
        break;
    case Proc::TRANSCODING_ERROR_NO_SPACE_LEFT:
        // The two-argument arg fills %1 and %2 in one pass, so the anchor tags end up around "File
        // Preferences".
        return QCoreApplication::translate("ConverterWrapper",
                                           "Not Enough Disk Space. Free more disk space and try again. Or set a "
                                           "different disk drive for storing output videos in %1File Preferences%2. ")
            .arg(QStringLiteral("<a href='%1'>").arg(QLatin1String(kFilesPageLink)), QStringLiteral("</a>"));
    default:
        break;
    }
    return QCoreApplication::translate("ConverterWrapper", "Conversion failed.");
}

void ConvertationErrorStrategy::Process(const ConvertationContext&, const Proc::ProcessingError& error)
{
    LOG(ERROR) << error.GetDescription() << ": " << error.GetFunction() << ", " << error.GetFile() << ", "
               << error.GetLine();
    PlaySoundNotification(*m_impl->uiSettings, *m_impl->audioPlayer, SoundNotificationType::Error);

    // Exec runs an event loop in which the parent may be destroyed and take the box with it. The
    // QPointer then becomes null and the deletion below is skipped.
    QPointer<Korvel::Util::AlertBox> box = new Korvel::Util::AlertBox(
        Korvel::Util::AlertBox::Error, QString(), MessageFor(error), QMessageBox::Ok | QMessageBox::Cancel,
        m_impl->parentProvider->GetParent(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    RouteLinks(box);
    // Ok was requested in the constructor call above, so the button exists. Removing it there
    // would make this pointer null.
    QAbstractButton* preferences = box->button(QMessageBox::Ok);
    preferences->setText(QCoreApplication::translate("ConverterWrapper", "File Preferences"));
    QObject::connect(preferences, &QAbstractButton::clicked, box, [] { OpenFilesPage(); });
    box->Exec();
    if (box)
        box->deleteLater();
}
}
