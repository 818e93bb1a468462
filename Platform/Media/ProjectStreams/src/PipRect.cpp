/*
 * Passes plain integers to the shared placement calculation, which works with Qt types, and copies
 * its rectangle back, so that callers need no Qt types themselves.
 */
#include "PipRect.h"

#include "Korvel/Rv/CaptureSettings/PipPlacement.h"

namespace Korvel::Rv::ProjectStreams
{
PipRect CalculatePipRect(int frameWidth, int frameHeight, int pipWidth, int pipHeight, double scale, int position)
{
    const QRect rect = CalculatePipPlacement(QSize(frameWidth, frameHeight), QSize(pipWidth, pipHeight), scale,
                                             static_cast<PIPPosition>(position));
    return PipRect{rect.x(), rect.y(), rect.width(), rect.height()};
}

int PipPositionOf(const std::string& name)
{
    if (name == "TopRight")
        return 0;
    if (name == "BottomLeft")
        return 2;
    if (name == "TopLeft")
        return 3;
    // "BottomRight" has no branch of its own and ends here, as do an empty text and names in other
    // case such as "topright".
    return 1;
}
}
