#include "Native/XConnection.h"

#include "XcbConnection.h"

#include <QX11Info>

#include <X11/Xlib.h>

#include <glog/logging.h>

namespace Native
{
namespace
{
thread_local int t_lastError = 0;
XErrorHandler g_previousHandler = nullptr;

int RecordError(Display*, XErrorEvent* event)
{
    // A request about a window that vanished meanwhile is normal; never end the process.
    t_lastError = event->error_code;
    VLOG(1) << __PRETTY_FUNCTION__ << ": X error " << static_cast<int>(event->error_code) << " for request "
            << static_cast<int>(event->request_code);
    return 0;
}

void IgnoreIoExit(Display*, void*)
{
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": the X connection of an Xlib client broke";
}
}

bool IsDisplayAvailable()
{
    return X11::Connection::ForThisThread() != nullptr;
}

void InstallNonFatalXlibHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousHandler = XSetErrorHandler(&RecordError);
    (void)g_previousHandler;
    if (Display* display = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr)
        XSetIOErrorExitHandler(display, &IgnoreIoExit, nullptr);
}

int TakeLastXlibError()
{
    const int error = t_lastError;
    t_lastError = 0;
    return error;
}
}
