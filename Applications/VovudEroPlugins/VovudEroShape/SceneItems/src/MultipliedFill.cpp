#include <Korvel/VovudEro/VovudEroShape/MultipliedFill.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <optional>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
bool IsWhole(double value)
{
    return std::floor(value) == value && std::abs(value) < 1 << 24;
}

bool IsWholeRect(const QRectF& rect)
{
    return IsWhole(rect.left()) && IsWhole(rect.top()) && IsWhole(rect.width()) && IsWhole(rect.height());
}

// The picture the painter paints on when it can take the fill directly: a premultiplied image of
// one device pixel per logical one that holds its pixels alone (otherwise writing them would
// part them from those the painter paints on).
QImage* DirectImage(QPainter& painter)
{
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster || !painter.device()
        || painter.device()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(painter.device());
    if (image->format() != QImage::Format_ARGB32_Premultiplied || image->devicePixelRatioF() != 1.0
        || !image->isDetached())
        return nullptr;
    return image;
}

// The pixels the fill covers when every edge, of the rectangle and of the clip, falls between
// whole pixels under a shift by whole pixels; none otherwise.
std::optional<QRect> CoveredPixels(QPainter& painter, const QRectF& rect, const QImage& image)
{
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || !IsWhole(transform.dx()) || !IsWhole(transform.dy()))
        return std::nullopt;
    const QRectF device = transform.mapRect(rect.normalized());
    if (!IsWholeRect(device))
        return std::nullopt;
    QRect covered = device.toRect() & image.rect();
    if (painter.hasClipping())
    {
        const QRectF clipBounds = transform.mapRect(painter.clipBoundingRect());
        const QRegion clip = transform.map(painter.clipRegion());
        if (!IsWholeRect(clipBounds) || clip.rectCount() != 1 || QRectF(clip.boundingRect()) != clipBounds)
            return std::nullopt;
        covered &= clip.boundingRect();
    }
    return covered;
}

// The raster engine's division by 255.
inline std::uint32_t Div255(std::uint32_t x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

// An opaque source multiplied onto premultiplied pixels: per channel
// (s * d + s * (255 - da) + d * (255 - sa)) / 255 with sa = 255, and an opaque result.
void MultiplyOpaque(QImage& image, const QRect& pixels, QRgb colour)
{
    const std::uint32_t red = qRed(colour);
    const std::uint32_t green = qGreen(colour);
    const std::uint32_t blue = qBlue(colour);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + pixels.left();
        for (int x = 0; x < pixels.width(); ++x)
        {
            const std::uint32_t d = row[x];
            const std::uint32_t rest = 255 - (d >> 24);
            const std::uint32_t r = Div255(red * (((d >> 16) & 0xff) + rest));
            const std::uint32_t g = Div255(green * (((d >> 8) & 0xff) + rest));
            const std::uint32_t b = Div255(blue * ((d & 0xff) + rest));
            row[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
}
}

void FillMultiplied(QPainter& painter, const QRectF& rect, const QBrush& brush)
{
    const QRgb colour = brush.color().rgba64().toArgb32();
    if (brush.style() == Qt::SolidPattern && qAlpha(colour) == 255 && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_Multiply)
        if (QImage* image = DirectImage(painter))
            if (const std::optional<QRect> pixels = CoveredPixels(painter, rect, *image))
            {
                if (!pixels->isEmpty())
                    MultiplyOpaque(*image, *pixels, colour);
                return;
            }
    painter.fillRect(rect, brush);
}
}
