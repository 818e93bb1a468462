/*
 * Keeps one transparent picture for each dash phase and copies it to the painter. Paint lets
 * Prepare check that the pictures match the outline and pixel ratio, then draws a missing phase
 * through the callback on first use. If pictures cannot be kept, the callback draws straight to
 * the painter.
 */
#include "DashSprites.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace Korvel::VovudEro::detail
{
namespace
{
// Device pixels around the polyline that its pen (round ends, antialiased) may touch.
constexpr int SpriteMargin = 3;
// The most memory the pictures of all phases may take together.
constexpr qint64 MaxSpriteBytes = qint64(16) << 20;
}

DashSprites::DashSprites(int phases, DrawOutline draw) : phases(phases), draw(std::move(draw)) {}

bool DashSprites::Prepare(const QPolygonF& outline, qreal ratio)
{
    // The empty check makes Clear force a rebuild even for an unchanged outline.
    if (outline == polyline && ratio == pixelRatio && !sprites.empty())
        return true;
    polyline = outline;
    pixelRatio = ratio;
    sprites.clear();
    const QRectF bounds = outline.boundingRect();
    if (!std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
        return false;
    const QPointF topLeft(std::floor(bounds.left()) - SpriteMargin, std::floor(bounds.top()) - SpriteMargin);
    const QPointF bottomRight(std::ceil(bounds.right()) + SpriteMargin, std::ceil(bounds.bottom()) + SpriteMargin);
    const double width = std::ceil((bottomRight.x() - topLeft.x()) * ratio);
    const double height = std::ceil((bottomRight.y() - topLeft.y()) * ratio);
    // Computed in double, so huge outlines cannot overflow. At 10 phases, 1000 x 500 pixels would
    // need 20000000 bytes, above the limit of 16777216.
    if (width * height * 4 * phases > double(MaxSpriteBytes))
        return false;
    origin = topLeft.toPoint();
    size = QSize(int(width), int(height));
    sprites.resize(std::size_t(phases));
    return true;
}

void DashSprites::Clear()
{
    sprites.clear();
}

void DashSprites::Paint(QPainter& painter, const QPolygonF& outline, int phase)
{
    const QPaintDevice* device = painter.device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    if (phase < 0 || phase >= phases || !Prepare(outline, ratio))
    {
        draw(painter, outline, phase);
        return;
    }
    QImage& sprite = sprites[std::size_t(phase)];
    if (sprite.isNull())
    {
        sprite = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (sprite.isNull())
        {
            draw(painter, outline, phase);
            return;
        }
        // Set before the painter is opened, so the callback draws in the same units as on the
        // device.
        sprite.setDevicePixelRatio(ratio);
        sprite.fill(Qt::transparent);
        QPainter spritePainter(&sprite);
        // Moves the outline's top left, margin included, to the picture's corner; drawImage at
        // origin undoes this.
        spritePainter.translate(-origin);
        draw(spritePainter, outline, phase);
    }
    painter.drawImage(origin, sprite);
}
}
