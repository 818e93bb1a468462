#include "Tutorials/TrayIcon/BalloonPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace Korvel::Rv::Service::Tutorial
{
QScreen* ScreenOfTrayIcon(const QRect& icon)
{
    if (icon.isEmpty())
        return nullptr;
    const QPoint centre = icon.center();
    for (QScreen* screen : QGuiApplication::screens())
    {
        if (screen->geometry().contains(centre))
            return screen;
    }
    return nullptr;
}

std::optional<BalloonPlacement> PlaceBalloon(const QRect& icon, const QRect& screen, const QSize& balloon,
                                             int arrowOffset)
{
    const int iconWidth = icon.right() + 1 - icon.left();
    const int iconHeight = icon.bottom() + 1 - icon.top();
    const int besideX = icon.left() + iconWidth / 2 - arrowOffset;
    const int besideY = icon.top() + iconHeight / 2 - arrowOffset;

    // Trays pad their icons: an icon less than its own height from an edge is in a bar there.
    if (std::abs(screen.bottom() - icon.bottom()) < iconHeight)
        return BalloonPlacement{QStringLiteral("down"), QPoint(besideX, icon.bottom() - iconHeight - balloon.height())};
    if (std::abs(screen.top() - icon.top()) < iconHeight)
        return BalloonPlacement{QStringLiteral("up"), QPoint(besideX, icon.bottom())};

    // A side panel: the balloon opens towards the wider part of the screen.
    const int fromLeft = std::abs(screen.left() - icon.left());
    const int fromRight = std::abs(screen.right() - icon.right());
    if (fromRight > fromLeft)
        return BalloonPlacement{QStringLiteral("left"), QPoint(icon.right(), besideY)};
    if (fromLeft > fromRight)
        return BalloonPlacement{QStringLiteral("right"), QPoint(icon.left() - balloon.width(), besideY)};
    return std::nullopt;
}
}
