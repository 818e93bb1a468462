/*
 * Works out, from plain values and without touching a widget, the colour to report for a grabbed
 * pixel and the place of the palette beside the cursor.
 */
#include "PipetteColour.h"

#include <algorithm>

namespace Korvel::Gui::Pipette
{
namespace
{
// The screen windows' fill is black at alpha 1 of 255: what shows through keeps 254/255 of itself.
constexpr double unblend = 255.0 / 254.0;

double Channel(int value, double factor)
{
    // With the overlay's factor 127 gives 127/254 = 0.5, while 255 would come to about 1.004 and
    // is cut to 1.
    return std::clamp(value / 255.0 * factor, 0.0, 1.0);
}
}

QColor PickedColour(QRgb grabbed, bool throughOverlay)
{
    const double factor = throughOverlay ? unblend : 1.0;
    QColor colour;
    colour.setRgbF(Channel(qRed(grabbed), factor), Channel(qGreen(grabbed), factor), Channel(qBlue(grabbed), factor),
                   1.0);
    return colour;
}

QPoint PalettePosition(const QPoint& cursor, const QSize& cursorSize, const QSize& paletteSize, int placement,
                       const QRect& screen)
{
    const int cw = cursorSize.width();
    const int ch = cursorSize.height();
    const int pw = paletteSize.width();
    const int ph = paletteSize.height();
    int dx = 0;
    int dy = 0;
    if (placement == 0)
    {
        dx = cw + 6;
        // Centres the palette on a cursor picture standing above the point: heights 20 and 24 give
        // -22, so both middles lie 10 above the cursor.
        dy = static_cast<int>(-(ch + ph) * 0.5);
    }
    else if (placement == 1)
    {
        dx = cw + 6;
        dy = -ch;
    }
    // A placement other than 0 or 1 arrives here with both offsets 0, the palette's corner on the
    // cursor itself.
    if (cursor.x() + dx > screen.right() - pw)
        dx = -pw - 6;
    if (cursor.y() + dy > screen.bottom() - ph)
        dy = -ph;
    return QPoint(cursor.x() + dx, std::max(cursor.y() + dy, screen.top()));
}
}
