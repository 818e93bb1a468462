#include "Common/Helpers.h"
#include "Common/PlatformHelpers.h"
#include "Native/CaptureExclusion.h"
#include "Native/Services.h"

#include <QGuiApplication>
#include <QScreen>

namespace Korvel::Rv
{
namespace
{
constexpr int kMenuBarHeight = 22;

QRect MenuBarStrip(const QScreen* screen)
{
    const QRect geometry = screen->geometry();
    return QRect(geometry.left(), geometry.top(), geometry.width(), kMenuBarHeight);
}
}

bool DoesRectIntersectMenuBar(const QRect& rect)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (MacScreensHaveSeparateSpaces() && screens.size() > 1)
    {
        for (const QScreen* screen : screens)
            if (rect.intersects(MenuBarStrip(screen)))
                return true;
        return false;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary && rect.intersects(MenuBarStrip(primary));
}

int GetMenuBarHeight()
{
    return kMenuBarHeight;
}

bool ScreensHaveSeparateSpaces()
{
    return MacScreensHaveSeparateSpaces();
}

bool IsTransparentWindowsSupported()
{
    // A root-window grab holds every window; our panels stay out of recordings only where the
    // capture exclusion can paint the windows beneath them back in. Otherwise callers hide them.
    const auto exclusion = Native::Services::CaptureExclusion();
    return exclusion && exclusion->IsAvailable();
}

bool IsWin8OrNewer() { return false; }
bool IsWin7OrNewer() { return false; }
bool IsWinVistaOrNewer() { return false; }

QRect ScaleRect(const QRect& r, double s)
{
    return QRect(qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s));
}

QRect ScaleRect(const QRect& r, double s, const QPoint& origin)
{
    return ScaleRect(r, s, s, origin);
}

QRect ScaleRect(const QRect& r, double sx, double sy, const QPoint& origin)
{
    return QRect(origin.x() + static_cast<int>((r.x() - origin.x()) * sx),
                 origin.y() + static_cast<int>((r.y() - origin.y()) * sy), static_cast<int>(r.width() * sx),
                 static_cast<int>(r.height() * sy));
}

// Qt's high-DPI scaling is off, so Qt's global coordinates are native pixels already; the
// mapping stays here so that the seam between the two spaces has one place.
QPoint MapGlobalToNative(const QPoint& point) { return point; }
QPoint MapGlobalToNative(const QPoint& point, const QScreen*) { return point; }
QPoint MapGlobalToNative(const QPoint& point, const QPoint&, double) { return point; }
QRect MapGlobalToNative(const QRect& rect)
{
    return QRect(MapGlobalToNative(rect.topLeft()), MapGlobalToNative(rect.bottomRight()));
}
QRect MapGlobalToNative(const QRect& rect, const QScreen* screen)
{
    return QRect(MapGlobalToNative(rect.topLeft(), screen), MapGlobalToNative(rect.bottomRight(), screen));
}
QPoint MapNativeToGlobal(const QPoint& point) { return point; }
QPoint MapNativeToGlobal(const QPoint& point, const QScreen*) { return point; }
QPoint MapNativeToGlobal(const QPoint& point, const QPoint&, double) { return point; }
QRect MapNativeToGlobal(const QRect& rect)
{
    return QRect(MapNativeToGlobal(rect.topLeft()), MapNativeToGlobal(rect.bottomRight()));
}
QRect MapNativeToGlobal(const QRect& rect, const QScreen* screen)
{
    return QRect(MapNativeToGlobal(rect.topLeft(), screen), MapNativeToGlobal(rect.bottomRight(), screen));
}

void FontconfigFix()
{
}
}
