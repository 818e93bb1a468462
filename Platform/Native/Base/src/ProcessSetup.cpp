#include "Native/ProcessSetup.h"

#include "Native/Privacy.h"

#include <QCoreApplication>

#include <glog/logging.h>

#include <cstdlib>

namespace Native
{
void PrepareProcess()
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    setenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    unsetenv("QT_SCALE_FACTOR");
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);

    static bool warned = false;
    if (getenv("WAYLAND_DISPLAY") && !warned)
    {
        warned = true;
        LOG(WARNING) << __PRETTY_FUNCTION__
                     << ": running under Wayland through XWayland; screen grabs show X11 clients only";
    }

    if (const char* overrides = getenv("RV_NATIVE_PRIVACY"))
        PrivacyStore::Instance().ApplyOverrides(overrides);
}
}
