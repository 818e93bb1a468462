#include "Common/CursorPositionProvider.h"

#include "Common/Helpers.h"
#include "Native/Cursor.h"
#include "Native/Services.h"

#include <QCoreApplication>
#include <QCursor>
#include <QThread>

namespace Korvel::Rv
{
QPoint CursorPositionProvider::GetCursorPosition() const
{
    if (auto pointer = Native::Services::Pointer())
        if (const auto position = pointer->Position())
            return MapGlobalToNative(*position);
    // Without an X server answer, Qt knows the position (on the GUI thread only).
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return MapGlobalToNative(QCursor::pos());
    return QPoint();
}
}
