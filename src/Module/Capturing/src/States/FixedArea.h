#pragma once

#include <QRect>
#include <QVector>

namespace Korvel::Rv::Module::Capturing
{
// Where a fixed capture area goes on the desktop. Rectangles are in the displays' native
// coordinates.

// The area used for a fixed-area preset without a rectangle: 640 × 360 centred on `primary`.
QRect DefaultFixedArea(const QRect& primary);

// `requested` when it lies wholly on the desktop (the union of `screens`); else, when it fits
// the primary screen, centred on it (or at its top-left corner should the centred rectangle
// miss every screen); else the primary screen itself.
QRect CorrectFixedArea(const QRect& requested, const QVector<QRect>& screens, const QRect& primary);

// The two above with the screens Qt knows.
QRect DefaultFixedAreaOnScreens();
QRect CorrectFixedAreaOnScreens(const QRect& requested, const QRect& unused);
}
