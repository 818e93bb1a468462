/*
 * Deletes an object in the way that suits the calling thread; null is ignored.
 */
#include "UtilUI/DisposeOf.h"

#include <QObject>
#include <QThread>

namespace Korvel::Rv::UI::Util
{
void DisposeOf(QObject* object)
{
    if (!object)
        return;
    // Inside an event loop, callers further up the stack may still use the object, so its deletion
    // waits; without a loop it happens at once.
    if (QThread::currentThread()->loopLevel() != 0)
        object->deleteLater();
    else
        delete object;
}
}
