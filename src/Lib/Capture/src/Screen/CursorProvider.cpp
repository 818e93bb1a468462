/*
 * Paints the current mouse cursor into a captured frame. Each draw asks the native cursor source
 * for the image, scales the image, its hotspot and its position by the same factor, and blends the
 * result into the frame's pixels in place. The resized image is cached between draws, because the
 * cursor's shape changes far less often than frames arrive. A draw does nothing when there is no
 * frame or no visible cursor.
 */
#include "Capture/Screen/CursorProvider.h"

#include "Capture/Screen/BlitImage.h"

#include "Native/Cursor.h"
#include "Native/Services.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Korvel::Rv
{
struct CursorProvider::Impl
{
    double scaleFactor = 1.0;

    // The last cursor image resized to the scale factor, kept while the cursor stays the same.
    std::uint32_t scaledSerial = 0;
    // The factor that scaledPixels was made with; with scaledSerial it forms the cache key.
    double scaledFactor = 0.0;
    QSize scaledSize;
    std::vector<std::uint8_t> scaledPixels;

    // The cursor's pixels at the wanted size (w x h, doubles), resized when needed.
    const std::vector<std::uint8_t>& PixelsAtSize(const Native::CursorImage& cursor, double w, double h, QSize& size)
    {
        // At the original size the cursor's own pixels are returned without a copy, so the
        // reference lives only as long as `cursor` does.
        if (QSizeF(w, h) == QSizeF(cursor.width, cursor.height))
        {
            size = QSize(cursor.width, cursor.height);
            return cursor.pixels;
        }
        // The serial alone is not enough, since a new factor needs another size of the same
        // cursor. The empty check covers the first use, when a serial of 0 would match the initial
        // value.
        if (scaledSerial != cursor.serial || scaledFactor != scaleFactor || scaledPixels.empty())
        {
            // Wraps the cursor's bytes without copying them; scaled() then makes an image of its
            // own.
            const QImage source(cursor.pixels.data(), cursor.width, cursor.height, cursor.width * 4,
                                QImage::Format_ARGB32);
            const QImage scaled = source.scaled(qRound(w), qRound(h), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                      .convertToFormat(QImage::Format_ARGB32);
            scaledSize = scaled.size();
            scaledPixels.resize(static_cast<std::size_t>(scaledSize.width()) * scaledSize.height() * 4);
            // Row by row, so the buffer is tightly packed whatever the line length of the image;
            // DrawCursor passes width * 4 as the stride.
            for (int row = 0; row < scaledSize.height(); ++row)
                std::copy_n(scaled.constScanLine(row), scaledSize.width() * 4,
                            scaledPixels.data() + static_cast<std::size_t>(row) * scaledSize.width() * 4);
            scaledSerial = cursor.serial;
            scaledFactor = scaleFactor;
        }
        size = scaledSize;
        return scaledPixels;
    }
};

CursorProvider::CursorProvider() : m_impl(new Impl) {}

CursorProvider::~CursorProvider() = default;

void CursorProvider::SetScaleFactor(double scaleFactor)
{
    m_impl->scaleFactor = scaleFactor;
}

double CursorProvider::GetScaleFactor() const
{
    return m_impl->scaleFactor;
}

void CursorProvider::DrawCursor(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame, const QRect& area,
                                const QPoint& position)
{
    if (!frame)
        return;
    const std::shared_ptr<Native::ICursorSource> source = Native::Services::CursorSource();
    const std::optional<Native::CursorImage> cursor = source ? source->Current() : std::nullopt;
    if (!cursor || !cursor->visible || cursor->width <= 0 || cursor->height <= 0)
        return;
    // A 32 x 32 cursor needs 4096 bytes; with fewer, the scaling or blending would read past the
    // end.
    if (cursor->pixels.size() < static_cast<std::size_t>(cursor->width) * cursor->height * 4)
        return;

    const double s = m_impl->scaleFactor;
    const int hotX = qRound(std::trunc(static_cast<double>(cursor->xhot)) * s);
    const int hotY = qRound(std::trunc(static_cast<double>(cursor->yhot)) * s);
    // The position is made relative to the area before scaling. At factor 2, a pointer at 110 over
    // an area starting at 100 lands on pixel 20, and a hotspot of 4 puts the image's left edge at
    // 12.
    const int x = qRound((position.x() - area.left()) * s);
    const int y = qRound((position.y() - area.top()) * s);

    QSize size;
    const std::vector<std::uint8_t>& pixels = m_impl->PixelsAtSize(*cursor, cursor->width * s, cursor->height * s, size);
    // A tiny cursor can round down to nothing: 1 pixel at factor 0.4 gives 0.
    if (size.isEmpty())
        return;

    const Korvel::Conf::FrameInfo info = frame->GetFrameInfo();
    const auto plane = frame->GetPlane(0);
    Korvel::Util::BlitImage<4>(Korvel::Util::BlendBGRA(), plane.GetData(),
                               QSize(static_cast<int>(info.width), static_cast<int>(info.height)), plane.GetStride(),
                               QRect(QPoint(x - hotX, y - hotY), size), pixels.data(), size, size.width() * 4,
                               QRect(QPoint(0, 0), size));
}
}
