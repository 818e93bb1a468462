#include "States/FixedArea.h"

#include "Common/Helpers.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
QRect CentredOn(QRect rect, const QRect& target)
{
    rect.moveCenter(QPoint((target.left() + target.right()) / 2, (target.top() + target.bottom()) / 2));
    return rect;
}

QRect NativePrimary()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? Rv::MapGlobalToNative(primary->geometry(), primary) : QRect();
}
}

QRect DefaultFixedArea(const QRect& primary)
{
    return CentredOn(QRect(0, 0, 640, 360), primary);
}

QRect CorrectFixedArea(const QRect& requested, const QVector<QRect>& screens, const QRect& primary)
{
    QRegion desktop;
    for (const QRect& screen : screens)
        desktop += screen;
    if ((desktop & requested).boundingRect() == requested)
        return requested;
    if (primary.width() >= requested.width() && primary.height() >= requested.height())
    {
        QRect moved = CentredOn(requested, primary);
        if (!desktop.contains(moved))
            moved.moveTopLeft(primary.topLeft());
        return moved;
    }
    return primary;
}

QRect DefaultFixedAreaOnScreens()
{
    return DefaultFixedArea(NativePrimary());
}

QRect CorrectFixedAreaOnScreens(const QRect& requested, const QRect&)
{
    QVector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << Rv::MapGlobalToNative(screen->geometry(), screen);
    return CorrectFixedArea(requested, screens, NativePrimary());
}
}
