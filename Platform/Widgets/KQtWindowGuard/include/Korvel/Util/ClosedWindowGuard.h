#pragma once

class QCoreApplication;

namespace Korvel::Util
{
// Qt 5 remembers the window under the pointer in a plain pointer, which only a window that still
// has its native window clears when it is deleted. A window closed by the window manager loses
// its native window at once; an enter event that was already on its way then makes it the
// window under the pointer again, and deleting the window afterwards leaves that pointer
// dangling: the next modal dialog reads it and the program crashes.
//
// The guard watches enter events: a window entered without a native window gets an unmapped one
// back, so that deleting it clears Qt's pointer. Installed once per application; a second call
// does nothing.
void InstallClosedWindowGuard(QCoreApplication* application);
}
