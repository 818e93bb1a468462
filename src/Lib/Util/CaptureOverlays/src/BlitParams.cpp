#include "CaptureOverlays/BlitParams.h"

#include "Korvel/Proc/IDataVideo.h"

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv
{
namespace
{
bool Is32Bit(const QImage& image)
{
    return !image.isNull() && image.depth() == 32;
}

QRect Placement(const QRect& overlayArea, const QRect& destinationArea, double scale)
{
    return QRect(qRound((overlayArea.left() - destinationArea.left()) * scale),
                 qRound((overlayArea.top() - destinationArea.top()) * scale), qRound(overlayArea.width() * scale),
                 qRound(overlayArea.height() * scale));
}

// Trims a destination and source rectangle pair in step (pixels map one to one from the
// top-left corners) so that each lies inside its bounds; both end up the same size, or both
// empty (null).
void ClipPair(QRect& destination, QRect& source, const QRect& destinationBounds, const QRect& sourceBounds)
{
    const int left = std::max({0, destinationBounds.left() - destination.left(), sourceBounds.left() - source.left()});
    const int top = std::max({0, destinationBounds.top() - destination.top(), sourceBounds.top() - source.top()});
    destination.setTopLeft(destination.topLeft() + QPoint(left, top));
    source.setTopLeft(source.topLeft() + QPoint(left, top));
    destination &= destinationBounds;
    source &= sourceBounds;
    const int width = std::min(destination.width(), source.width());
    const int height = std::min(destination.height(), source.height());
    if (width <= 0 || height <= 0)
    {
        destination = QRect();
        source = QRect();
        return;
    }
    destination.setSize(QSize(width, height));
    source.setSize(QSize(width, height));
}

bool Inside(const QRect& rect, const QRect& bounds)
{
    return bounds.contains(rect);
}

// The destination gets the scaled w x h and the source is the whole overlay; only a placement
// that reaches out of the destination frame is trimmed (pixels map one to one then), so that no
// blit can touch memory outside either image.
void PlaceOverlay(BlitParams& params, const QImage& overlay, const QRect& destinationArea, const QRect& overlayArea,
                  double scale)
{
    params.sourceBits = overlay.constBits();
    params.sourceSize = overlay.size();
    params.sourceStride = static_cast<int>(overlay.bytesPerLine());
    params.destinationRect = Placement(overlayArea, destinationArea, scale);
    params.sourceRect = QRect(QPoint(0, 0), overlay.size());
    const QRect destinationBounds(QPoint(0, 0), params.destinationSize);
    if (!Inside(params.destinationRect, destinationBounds))
        ClipPair(params.destinationRect, params.sourceRect, destinationBounds, overlay.rect());
}

void FillSubRects(BlitParamsWithSubRects& params, const QRect& overlayArea, double scale, const QRegion& visible)
{
    if (!params.destinationBits || !params.sourceBits || params.destinationRect.isEmpty())
        return;
    const QRect destinationBounds(QPoint(0, 0), params.destinationSize);
    const QRect sourceBounds(QPoint(0, 0), params.sourceSize);
    // Trimming moves both corners alike, so this is still the untrimmed placement's offset.
    const QPoint shift = params.destinationRect.topLeft() - params.sourceRect.topLeft();
    for (const QRect& r : visible & overlayArea)
    {
        QRect source(qRound((r.left() - overlayArea.left()) * scale), qRound((r.top() - overlayArea.top()) * scale),
                     qRound(r.width() * scale), qRound(r.height() * scale));
        // The piece is trimmed to the destination rectangle only; one that would reach out of
        // either image is trimmed in step to both.
        QRect destination = source.translated(shift) & params.destinationRect;
        if (!Inside(destination, destinationBounds) || !Inside(source, sourceBounds))
        {
            destination = source.translated(shift);
            ClipPair(destination, source, destinationBounds & params.destinationRect, sourceBounds & params.sourceRect);
        }
        if (!destination.isEmpty())
            params.subRects.push_back({destination, source});
    }
}
}

BlitParams::BlitParams(QImage& destination, const QRect& destinationArea, const QImage& overlay,
                       const QRect& overlayArea, double scale)
{
    if (!Is32Bit(destination) || !Is32Bit(overlay))
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": images of 32 bits per pixel are needed";
        return;
    }
    destinationBits = destination.bits();
    destinationSize = destination.size();
    destinationStride = static_cast<int>(destination.bytesPerLine());
    PlaceOverlay(*this, overlay, destinationArea, overlayArea, scale);
}

BlitParams::BlitParams(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& destination,
                       const QRect& destinationArea, const QImage& overlay, const QRect& overlayArea, double scale)
{
    if (!destination || !Is32Bit(overlay))
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": a frame and an overlay of 32 bits per pixel are needed";
        return;
    }
    const Korvel::Proc::Details::PlaneTemplate<false> plane = destination->GetPlane(0);
    const Korvel::Conf::FrameInfo info = destination->GetFrameInfo();
    if (plane.GetBytesPerPixel() != 4 || !plane.GetData())
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": the frame is not 32 bits per pixel";
        return;
    }
    destinationBits = plane.GetData();
    destinationSize = QSize(static_cast<int>(info.width), static_cast<int>(info.height));
    destinationStride = plane.GetStride();
    PlaceOverlay(*this, overlay, destinationArea, overlayArea, scale);
}

BlitParamsWithSubRects::BlitParamsWithSubRects(QImage& destination, const QRect& destinationArea,
                                               const QImage& overlay, const QRect& overlayArea, double scale,
                                               const QRegion& visible)
    : BlitParams(destination, destinationArea, overlay, overlayArea, scale)
{
    FillSubRects(*this, overlayArea, scale, visible);
}

BlitParamsWithSubRects::BlitParamsWithSubRects(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& destination,
                                               const QRect& destinationArea, const QImage& overlay,
                                               const QRect& overlayArea, double scale, const QRegion& visible)
    : BlitParams(destination, destinationArea, overlay, overlayArea, scale)
{
    FillSubRects(*this, overlayArea, scale, visible);
}
}
