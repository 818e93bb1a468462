#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Korvel::Gui::Pipette
{
// The colour of a grabbed pixel, opaque. A pixel read through the pipette's own screen windows
// (black at alpha 1 of 255) is lightened back by 255/254, each channel kept within [0, 1].
QColor PickedColour(QRgb grabbed, bool throughOverlay);

// Where the palette's top-left corner goes for the cursor at `cursor` on the screen `screen`:
// beside the cursor picture (`cursorSize`) as `placement` says, flipped to the cursor's left
// near the right edge, raised above the point near the bottom, never above the screen's top.
QPoint PalettePosition(const QPoint& cursor, const QSize& cursorSize, const QSize& paletteSize, int placement,
                       const QRect& screen);
}
