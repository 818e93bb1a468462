#include "States/DeviceLossQuestion.h"

#include "Korvel/Util/AlertBox.h"

#include <QCoreApplication>
#include <QPushButton>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("CaptureControllerWrapper", text);
}
}

DeviceLossQuestion::Answer DeviceLossQuestion::Ask(bool& cameraArmed, QWidget* parent,
                                                   const std::function<void()>& beforeAsking)
{
    if (!cameraArmed)
        return NoQuestion;
    cameraArmed = false;
    beforeAsking();
    // The text is the program's own (a translation key) and names no device: the name a device
    // advertises never reaches the alert.
    Util::AlertBox alert(Util::AlertBox::Error, QString(), Tr("Long message about camera disconnected"),
                         QMessageBox::NoButton, parent);
    QAbstractButton* goOn = alert.addButton(Tr("Continue Without Camera"), QMessageBox::YesRole);
    alert.addButton(Tr("Stop Capture"), QMessageBox::NoRole);
    alert.setDefaultButton(static_cast<QPushButton*>(goOn));
    alert.Exec();
    // Closing the alert in any other way stops too.
    return alert.clickedButton() == goOn ? GoOn : Stop;
}
}
