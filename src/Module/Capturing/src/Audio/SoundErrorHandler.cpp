/*
 * Turns a sound source that could not be used into feedback for the user. The system sound button
 * leads to a help page through the links manager, while the missing system source and the missing
 * microphone end in a warning. Both warnings take their texts through Tr and go out through
 * ShowAlert, which blocks until the user has answered.
 */
#include "Audio/SoundErrorHandler.h"

#include "Korvel/App/ILinksManager.h"
#include "Korvel/Util/AlertBox.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
// Looks a text up at run time in the "Controller" context. The callers wrap their literals in
// QT_TRANSLATE_NOOP with that same context, because the extraction tool cannot see a literal that
// reaches translate() as a pointer; a different context there would leave the text untranslated.
QString Tr(const char* source)
{
    return QCoreApplication::translate("Controller", source);
}

void ShowAlert(QWidget* parent, const QString& objectName, const QString& title, const QString& text)
{
    // The fixed size hint gives the dialog a thin border without resizing on Windows.
    Korvel::Util::AlertBox alert(Korvel::Util::AlertBox::Warning, title, text, QMessageBox::Ok, parent,
                                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    alert.setObjectName(objectName);
    alert.Exec();
}
}

SoundErrorHandler::SoundErrorHandler(const std::shared_ptr<Korvel::App::ILinksManager>& linksManager)
    : m_linksManager(linksManager)
{
}

SoundErrorHandler::~SoundErrorHandler() = default;

void SoundErrorHandler::ShowErrorOnSystemButton(QWidget*, bool)
{
    m_linksManager->OpenLink(Korvel::URLKeys::DOROZURAZODE_URL_other);
}

void SoundErrorHandler::ShowErrorOnActiveDorozUrazode(QWidget* parent, bool)
{
    ShowAlert(parent, QStringLiteral("SoundErrorHandler_ErrorOnActiveDorozUrazodeAlertBox"),
              Tr(QT_TRANSLATE_NOOP("Controller", "System Audio")),
              Tr(QT_TRANSLATE_NOOP("Controller", "The system audio source could not be found. To choose the audio "
                                                 "source manually:")) +
                  QStringLiteral("<br /><br />") +
                  Tr(QT_TRANSLATE_NOOP("Controller", "1. Open the Sound preferences in System Preferences. 2. On the "
                                                     "Output tab, choose the audio device that you want to record "
                                                     "system audio from.")));
}

void SoundErrorHandler::ShowErrorOnMicButton(QWidget* parent, bool)
{
    // The line breaks are joined on outside the translated pieces, so the catalogue keys stay free
    // of markup.
    ShowAlert(parent, QStringLiteral("SoundErrorHandler_ErrorOnMicButtonAlertBox"),
              Tr(QT_TRANSLATE_NOOP("Controller", "No Audio Devices")),
              Tr(QT_TRANSLATE_NOOP("Controller", "No audio devices are available.")) + QStringLiteral("<br /><br />") +
                  Tr(QT_TRANSLATE_NOOP("Controller", "Try checking if the devices are connected and that all drivers "
                                                     "are up-to-date.")));
}
}
