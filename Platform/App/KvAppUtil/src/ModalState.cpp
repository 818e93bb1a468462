/*
 * Tells whether a dialog, popup or nested event loop is in progress. Both queries answer false off
 * the GUI thread, and widget state is read only under a QApplication.
 */
#include "Korvel/App/ModalState.h"

#include <QApplication>
#include <QThread>

namespace Korvel::App
{
namespace
{
// The program's own loop runs at level 1; anything deeper was opened from inside an event.
constexpr int MAIN_LOOP_LEVEL = 1;

bool OnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool HasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
}

bool IsModalWindowShown()
{
    return OnGuiThread() && HasWidgets() && QApplication::activeModalWidget() != nullptr;
}

bool IsInModalState()
{
    if (!OnGuiThread())
        return false;
    // A nested loop counts even without a modal widget: a QEventLoop run from a slot gives level
    // 2.
    if (QThread::currentThread()->loopLevel() > MAIN_LOOP_LEVEL)
        return true;
    return HasWidgets() && (QApplication::activeModalWidget() || QApplication::activePopupWidget());
}
}
