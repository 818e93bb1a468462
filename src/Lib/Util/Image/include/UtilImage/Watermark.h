#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <utility>

namespace Korvel::Rv::Watermark
{
// Scales the watermark by `scale` (keeping its aspect ratio, smooth) and returns it with its
// top-left corner in a frame of the given size: 3 pixels from the edges named by the position,
// centred along the other axis for the centre positions; (0, 0) for an unknown position. The
// corner may be negative when the image is larger than the frame.
std::pair<QImage, QPoint> PrepareCustomPlacedWatermark(const QSize& frameSize, const QImage& watermark,
                                                       PIPPosition position, double scale);
}
