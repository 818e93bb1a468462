/*
 * Scales a watermark and works out where its top-left corner belongs in the frame; nothing is
 * drawn here. Placement has to follow scaling because it uses the size of the scaled image.
 */
#include "UtilImage/Watermark.h"

#include <cmath>

namespace Korvel::Rv::Watermark
{
namespace
{
constexpr int kMargin = 3;

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// A 200 x 100 image at the bottom right of a 1920 x 1080 frame lands at (1717, 977).
QPoint PlaceInFrame(const QSize& frame, const QSize& image, PIPPosition position)
{
    const int width = frame.width();
    const int height = frame.height();
    const int w = image.width();
    const int h = image.height();
    switch (position)
    {
    case PIPTopRight:
        return {width - w - kMargin, kMargin};
    case PIPBottomRight:
        return {width - w - kMargin, height - h - kMargin};
    case PIPBottomLeft:
        return {kMargin, height - h - kMargin};
    case PIPTopLeft:
        return {kMargin, kMargin};
    case PIPTopCenter:
        return {(width - w) / 2, kMargin};
    case PIPBottomCenter:
        return {(width - w) / 2, height - h - kMargin};
    case PIPCenter:
        return {(width - w) / 2, (height - h) / 2};
    }
    return {0, 0};
}
}

std::pair<QImage, QPoint> PrepareCustomPlacedWatermark(const QSize& frameSize, const QImage& watermark,
                                                       PIPPosition position, double scale)
{
    QImage image = watermark;
    const QSize target(RoundHalfUp(watermark.width() * scale), RoundHalfUp(watermark.height() * scale));
    if (target != watermark.size())
        image = watermark.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // Keeping the aspect ratio can make the image smaller than `target`, so its actual size is
    // used.
    return {image, PlaceInFrame(frameSize, image.size(), position)};
}
}
