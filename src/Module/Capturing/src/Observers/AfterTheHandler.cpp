/*
 * Posts the call as a zero-delay timer, so that it runs from the event loop and not from the
 * caller.
 */
#include "Observers/AfterTheHandler.h"

#include <QCoreApplication>
#include <QTimer>

namespace Korvel::Rv::Module::Capturing
{
void RunAfterTheHandler(QObject* context, std::weak_ptr<const bool> alive, std::function<void()> run)
{
    QTimer::singleShot(0, context ? context : QCoreApplication::instance(),
                       [alive = std::move(alive), run = std::move(run)] {
                           // Tested when the timer fires, because the owner may have gone since
                           // the call was posted.
                           if (!alive.expired())
                               run();
                       });
}
}
