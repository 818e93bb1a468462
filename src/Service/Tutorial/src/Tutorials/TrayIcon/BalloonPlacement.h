#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QScreen;

namespace Korvel::Rv::Service::Tutorial
{
// Where the tray balloon goes and which of its sides points at the icon: "up" (below an icon
// at the top of the screen), "down" (above an icon at the bottom), "left" (to the right of an
// icon in a side panel) or "right" (to its left).
struct BalloonPlacement
{
    QString edge;
    QPoint position;
};

// The screen that holds the centre of the icon's rectangle; null for an empty rectangle (no
// tray) or when no screen holds it.
QScreen* ScreenOfTrayIcon(const QRect& icon);

// The balloon's place next to the icon on a screen of geometry `screen`. An icon less than its
// own height from the bottom (first) or the top edge is in a bar there; any other icon is in a
// side panel, and the balloon opens towards the farther vertical edge. None when that icon is
// exactly as far from the left as from the right edge.
std::optional<BalloonPlacement> PlaceBalloon(const QRect& icon, const QRect& screen, const QSize& balloon,
                                             int arrowOffset);
}
