#include "States/DeviceLossQuestion.h"

#include "Korvel/Util/AlertBox.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("CaptureControllerWrapper", text);
}

// `format`: Qt::PlainText for a text that holds names from outside (the sound server's device
// names, which whoever owns a device chooses), so that no markup in them is ever rendered.
DeviceLossQuestion::Answer AskToGoOn(const QString& text, const QString& goOnText, QWidget* parent,
                                     const std::function<void()>& beforeAsking, Qt::TextFormat format)
{
    beforeAsking();
    Util::AlertBox alert(Util::AlertBox::Error, QString(), text, QMessageBox::NoButton, parent);
    alert.setTextFormat(format);
    QAbstractButton* goOn = alert.addButton(goOnText, QMessageBox::YesRole);
    alert.addButton(Tr("Stop Capture"), QMessageBox::NoRole);
    alert.setDefaultButton(static_cast<QPushButton*>(goOn));
    alert.Exec();
    // Closing the alert in any other way stops too.
    return alert.clickedButton() == goOn ? DeviceLossQuestion::GoOn : DeviceLossQuestion::Stop;
}
}

DeviceLossQuestion::Answer DeviceLossQuestion::Ask(const std::vector<Provider>& left, bool& cameraArmed,
                                                   QWidget* parent, const std::function<void()>& beforeAsking)
{
    const bool cameraLeft =
        std::any_of(left.begin(), left.end(), [](const Provider& input) { return input.type == WebCamera; });
    if (cameraLeft && cameraArmed)
    {
        cameraArmed = false;
        return AskToGoOn(Tr("Long message about camera disconnected"), Tr("Continue Without Camera"), parent,
                         beforeAsking, Qt::AutoText);
    }
    QStringList sounds;
    for (const Provider& input : left)
        if (input.type == InputDevice || input.type == SystemAudio)
            sounds << QStringLiteral("\"%1\"").arg(QString::fromStdString(input.name.empty() ? input.uid : input.name));
    if (sounds.isEmpty())
        return NoQuestion;
    const QString text =
        Tr("The audio device %1 was disconnected. The recording can go on without its sound, or stop here.");
    return AskToGoOn(text.arg(sounds.join(", ")), Tr("Continue Without It"), parent, beforeAsking, Qt::PlainText);
}
}
