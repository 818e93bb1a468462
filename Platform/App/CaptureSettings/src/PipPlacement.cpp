#include "Korvel/Rv/CaptureSettings/PipPlacement.h"

#include <algorithm>

namespace Korvel::Rv
{
QRect CalculatePipPlacement(const QSize& frame, const QSize& pip, double scale, PIPPosition position)
{
    const int W = frame.width();
    const int H = frame.height();
    const double factor = std::min(W, H) * scale / std::min(pip.width(), pip.height());
    const int pw = static_cast<int>(pip.width() * factor);
    const int ph = static_cast<int>(pip.height() * factor);

    int x = 0;
    int y = 0;
    switch (static_cast<int>(position))
    {
    case 0:
        x = W - pw;
        break;
    case 1:
        x = W - pw;
        y = H - ph;
        break;
    case 2:
        y = H - ph;
        break;
    case 4:
        x = (W - pw) / 2;
        break;
    case 5:
        x = (W - pw) / 2;
        y = H - ph;
        break;
    case 6:
        x = (W - pw) / 2;
        y = (H - ph) / 2;
        break;
    default:
        break;
    }
    if (x % 2 != 0)
        ++x;
    if (y % 2 != 0)
        ++y;
    return QRect(x, y, pw, ph);
}
}
