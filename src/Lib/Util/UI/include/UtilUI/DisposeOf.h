#pragma once

class QObject;

namespace Korvel::Rv::UI::Util
{
// Lets go of an object that an event of its own may still be delivering: deleteLater() while an
// event loop runs on the calling thread. With no loop running (before the application's loop or
// after it has ended) a deferred deletion would never come, so the object is deleted at once.
// A null object is ignored.
void DisposeOf(QObject* object);
}
