#pragma once

#include <boost/intrusive_ptr.hpp>

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

namespace Korvel::Proc
{
class IDataVideo;
}

namespace Korvel::Rv
{
// The values one image blit needs: destination and overlay pixels (4 bytes each), sizes, line
// strides and rectangles. The overlay, given by its global rectangle, is placed into a
// destination that covers another global rectangle, at `scale` device pixels per unit. Both
// rectangles are trimmed to their images, so a blit never leaves either. An image that is not
// 32 bits per pixel gives empty parameters (no bits, null rectangles).
struct BlitParams
{
    BlitParams() = default;
    BlitParams(QImage& destination, const QRect& destinationArea, const QImage& overlay, const QRect& overlayArea,
               double scale);
    BlitParams(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& destination, const QRect& destinationArea,
               const QImage& overlay, const QRect& overlayArea, double scale);

    uchar* destinationBits = nullptr;
    QSize destinationSize;
    int destinationStride = 0;
    QRect destinationRect;
    const uchar* sourceBits = nullptr;
    QSize sourceSize;
    int sourceStride = 0;
    QRect sourceRect;
};

// BlitParams restricted to a visible region of the desktop: one destination and source
// rectangle per piece, each trimmed to both images.
struct BlitParamsWithSubRects : BlitParams
{
    struct SubRectData
    {
        QRect destinationRect;
        QRect sourceRect;
    };

    BlitParamsWithSubRects() = default;
    BlitParamsWithSubRects(QImage& destination, const QRect& destinationArea, const QImage& overlay,
                           const QRect& overlayArea, double scale, const QRegion& visible);
    BlitParamsWithSubRects(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& destination,
                           const QRect& destinationArea, const QImage& overlay, const QRect& overlayArea, double scale,
                           const QRegion& visible);

    std::vector<SubRectData> subRects;
};
}
