/*
 * Paints the surroundings of the selected rectangle, as a soft shadow around it or a colour over
 * the rest of the scene, and then the item itself on top. SetRect() supplies the rectangle in
 * scene coordinates, and OffsetInto() carries it into the coordinates of the source being drawn.
 * boundingRectFor() and draw() must use the same offset and margins, or painting would fall
 * outside the region Qt repaints.
 */
#include "AreaSelector/AreaGraphicsEffects.h"

#include "AreaSelector/DesktopAreaSelectorStyle.h"
#include "AreaSelector/RectAndPositioningTools.h"

#include <qdrawutil.h>
#include <QGraphicsScene>
#include <QPainter>

// Exported by QtWidgets (the blur of QGraphicsBlurEffect).
void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly, int transposed = 0);

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// Passed with false below, to switch both hints off.
constexpr QPainter::RenderHints kSmoothingHints =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
}

AbstractAreaGraphicsEffect::AbstractAreaGraphicsEffect(QObject* parent)
    : QGraphicsEffect(parent)
{
}

QRectF AbstractAreaGraphicsEffect::GetRect() const
{
    return m_rect;
}

void AbstractAreaGraphicsEffect::SetRect(const QRectF& rect)
{
    m_rect = rect;
}

// Lines up the two centres, so the item must extend equally on opposite sides of the rectangle. A
// 50 x 50 rectangle at (100, 100) and a source of (-8, -8, 66, 66) have centres (125, 125) and
// (25, 25); the offset (-100, -100) puts the rectangle at (0, 0).
QPointF AbstractAreaGraphicsEffect::OffsetInto(const QRectF& source) const
{
    return source.center() - m_rect.center();
}

GraphicsEffectShadowAroundArea::GraphicsEffectShadowAroundArea(const std::shared_ptr<DesktopAreaSelectorStyle>& style,
                                                               QObject* parent)
    : AbstractAreaGraphicsEffect(parent)
    , m_style(style)
{
    const int r = m_style->areaShadowRadius;
    QImage image(4 * r, 4 * r, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur works on the image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(r, r, 2 * r, 2 * r), m_style->areaShadowColor);
    }
    m_tile = QPixmap(4 * r, 4 * r);
    m_tile.fill(Qt::transparent);
    QPainter painter(&m_tile);
    painter.setRenderHints(kSmoothingHints, false);
    qt_blurImage(&painter, image, r, false, true);
}

void GraphicsEffectShadowAroundArea::SetRect(const QRectF& rect)
{
    AbstractAreaGraphicsEffect::SetRect(rect);
    // The bounding rectangle depends on the stored one, so Qt must be told that it changed.
    updateBoundingRect();
}

QRectF GraphicsEffectShadowAroundArea::boundingRectFor(const QRectF& source) const
{
    const qreal margin = m_style->areaShadowOffset + m_style->areaShadowRadius;
    return GetRect().translated(OffsetInto(source)).adjusted(-margin, -margin, margin, margin);
}

void GraphicsEffectShadowAroundArea::draw(QPainter* painter)
{
    const QRect a = GetRect().translated(OffsetInto(sourceBoundingRect(Qt::LogicalCoordinates))).toAlignedRect();
    const int r = m_style->areaShadowRadius;
    const int m = m_style->areaShadowOffset + r;
    const QRect outer(QPoint(a.left() - m, a.top() - m), QPoint(a.right() + m, a.bottom() + m));
    painter->save();
    painter->setRenderHints(kSmoothingHints, false);
    // Keeps the shadow out of the selected area itself.
    painter->setClipPath(HoledRectPainterPath(QRectF(outer), QRectF(a)), Qt::ReplaceClip);
    const QMargins margins(r, r, r, r);
    // Corners of r x r are drawn unstretched and only the parts between them stretch, so one tile
    // serves every area size.
    qDrawBorderPixmap(painter, outer, margins, m_tile, m_tile.rect(), margins, QTileRules(), QDrawBorderPixmap::DrawingHints());
    // Drops the clip first, or it would cut the source too.
    painter->restore();
    drawSource(painter);
}

GraphicsEffectFillWholeScreen::GraphicsEffectFillWholeScreen(const std::shared_ptr<DesktopAreaSelectorStyle>& style,
                                                             QGraphicsScene* scene, QObject* parent)
    : AbstractAreaGraphicsEffect(parent)
    , m_style(style)
    , m_scene(scene)
{
}

QRectF GraphicsEffectFillWholeScreen::boundingRectFor(const QRectF& source) const
{
    if (!m_scene)
        return source;
    return m_scene->sceneRect().translated(OffsetInto(source));
}

void GraphicsEffectFillWholeScreen::draw(QPainter* painter)
{
    if (m_scene)
    {
        const QPointF offset = OffsetInto(sourceBoundingRect(Qt::LogicalCoordinates));
        const QRectF area = GetRect().translated(offset);
        const QRectF outer = m_scene->sceneRect().translated(offset);
        painter->save();
        painter->fillPath(HoledRectPainterPath(outer, area), QBrush(m_style->backgroundColor, Qt::SolidPattern));
        painter->restore();
    }
    // Drawn last so that the fill does not cover the frame, and also when there is no scene.
    drawSource(painter);
}
}
