#include "Common/PlatformHelpers.h"

#include "Korvel/Core/Version.h"
#include "Native/DockGeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace Korvel::Rv
{
bool MacScreensHaveSeparateSpaces()
{
    if (!(Korvel::Core::GetSystemVersion() >= Korvel::Core::Version(10, 9, -1, -1)))
        return false;
    // Workspaces span every monitor here.
    return false;
}

DockGeometry GetDockGeometry()
{
    std::vector<std::pair<QRect, QRect>> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.emplace_back(screen->geometry(), screen->availableGeometry());
    const Native::DockArea area = Native::FindDockArea(screens);
    DockGeometry geometry;
    geometry.screen = area.screen;
    geometry.edge = area.edge;
    geometry.size = area.size.isValid() ? area.size : QSize(0, 0);
    return geometry;
}
}
