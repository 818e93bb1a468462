#include "Korvel/Util/Power.h"

#include "Korvel/App/IPowerBackend.h"
#include "Korvel/Util/AlertBox.h"

#include <QApplication>
#include <QThread>

#include <glog/logging.h>

namespace Korvel::Util
{
namespace
{
// Tells the user that a power action did not happen; only on the GUI thread of a widget
// application (elsewhere the log line is all there is).
void TellUser(const char* text)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread())
        return;
    AlertBox box(AlertBox::Error, QApplication::applicationDisplayName(),
                 QCoreApplication::translate("PowerActions", text), QMessageBox::Ok, nullptr);
    box.Exec();
}
}

void HibernateSystem()
{
    const auto backend = Korvel::App::GetPowerBackend();
    if (backend && backend->Suspend())
        return;
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": the system could not be put to sleep";
    TellUser(QT_TRANSLATE_NOOP("PowerActions", "The computer could not be put to sleep."));
}

void TurnOffSystem()
{
    const auto backend = Korvel::App::GetPowerBackend();
    if (backend && backend->PowerOff())
        return;
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": the system could not be turned off";
    TellUser(QT_TRANSLATE_NOOP("PowerActions", "The computer could not be turned off."));
}
}
