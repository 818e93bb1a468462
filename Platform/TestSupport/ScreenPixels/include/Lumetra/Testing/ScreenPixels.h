#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

class QWidget;

namespace Lumetra::Testing
{
// True when the two colours differ by at most `tolerance` in red, green and blue.
bool NearColour(QRgb actual, QRgb expected, int tolerance = 2);
// True when every pixel's alpha is 255.
bool EveryPixelOpaque(const QImage& image);
// The root rectangle as the screen shows it (what the user sees); null when it cannot be read.
QImage ShownOnScreen(const QRect& rect);
// The colour the screen shows at a global point (0 when it cannot be read).
QRgb ShownAt(const QPoint& point);
// Waits (processing events, up to 5 s) until the screen shows `colour` at `point`.
bool WaitUntilShown(const QPoint& point, QRgb colour);
// A frameless, unmanaged window of this process filled with `colour`, shown and exposed.
std::unique_ptr<QWidget> ShowOwnWindow(const QRect& geometry, const QColor& colour);
}
