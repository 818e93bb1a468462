#include "GraphicsItems/PartialSceneRenderer.h"

#include <QGraphicsItem>
#include <QGraphicsEffect>
#include <QGraphicsObject>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace Korvel::Rv
{
PartialSceneRenderer::PartialSceneRenderer(QGraphicsScene* scene)
    : m_scene(scene)
{
}

void PartialSceneRenderer::Render(QPainter* painter, const QList<QGraphicsItem*>& items,
                                  const QFlags<RenderFlag>& flags, const QRectF& target, const QRectF& source,
                                  Qt::AspectRatioMode mode)
{
    if (!m_scene || !painter)
        return;
    const QRectF from = source.isNull() ? m_scene->sceneRect() : source;
    QRectF to = target;
    if (to.isNull() && painter->device())
        to = QRectF(0, 0, painter->device()->width(), painter->device()->height());
    // An empty rectangle gives no ratio: there is nothing to paint.
    if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0)
        return;

    double xRatio = to.width() / from.width();
    double yRatio = to.height() / from.height();
    if (mode == Qt::KeepAspectRatio)
        xRatio = yRatio = std::min(xRatio, yRatio);
    else if (mode == Qt::KeepAspectRatioByExpanding)
        xRatio = yRatio = std::max(xRatio, yRatio);

    m_option = QStyleOptionGraphicsItem();
    m_option.state = QStyle::State_None;
    m_option.levelOfDetail = 1.0;

    painter->save();
    painter->setClipRect(to, Qt::IntersectClip);
    QTransform transform;
    transform.translate(to.left(), to.top());
    transform.scale(xRatio, yRatio);
    transform.translate(-from.left(), -from.top());
    painter->setWorldTransform(transform, true);
    for (QGraphicsItem* item : items)
        RenderItem(painter, item, transform, from, flags);
    painter->restore();
}

namespace
{
// The scene rectangle the item paints in, with its children when they are painted too.
QRectF SubtreeSceneRect(const QGraphicsItem* item, bool withChildren)
{
    QRectF bounds = item->sceneBoundingRect();
    if (withChildren)
        for (const QGraphicsItem* child : item->childItems())
            bounds |= SubtreeSceneRect(child, true);
    return bounds;
}
}

void PartialSceneRenderer::RenderItem(QPainter* painter, QGraphicsItem* item, const QTransform& transform,
                                      const QRectF& source, const QFlags<RenderFlag>& flags)
{
    if (!item || (!item->isVisible() && !(flags & RenderInvisibleItems)))
        return;
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(item->graphicsEffect());
    if (!effect || !effect->isEnabled() || effect->opacity() >= 1.0)
    {
        RenderSubtree(painter, item, transform, source, flags);
        return;
    }
    if (effect->opacity() <= 0.0 || !painter->device())
        return;

    // The effect applies to the item with its children as one picture: compose them on a layer
    // of the device's resolution and lay that down with the effect's opacity.
    const QRect device(0, 0, painter->device()->width(), painter->device()->height());
    const QRect area = painter->worldTransform()
                           .mapRect(SubtreeSceneRect(item, flags & RenderChildren))
                           .toAlignedRect()
                           .intersected(device);
    if (area.isEmpty())
        return;
    const double ratio = painter->device()->devicePixelRatioF();
    QImage layer(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter->renderHints());
        layerPainter.translate(-area.topLeft());
        layerPainter.setWorldTransform(painter->worldTransform(), true);
        RenderSubtree(&layerPainter, item, transform, source, flags);
    }
    painter->save();
    painter->resetTransform();
    painter->setOpacity(painter->opacity() * effect->opacity());
    painter->drawImage(area.topLeft(), layer);
    painter->restore();
}

void PartialSceneRenderer::RenderSubtree(QPainter* painter, QGraphicsItem* item, const QTransform& transform,
                                         const QRectF& source, const QFlags<RenderFlag>& flags)
{
    PaintItem(painter, item, transform);
    if (flags & RenderChildren)
        for (QGraphicsItem* child : item->childItems())
            RenderItem(painter, child, transform, source, flags);
}

void PartialSceneRenderer::PaintItem(QPainter* painter, QGraphicsItem* item, const QTransform& transform)
{
    QStyleOptionGraphicsItem& option = m_option;
    option.exposedRect = item->boundingRect();
    option.rect = option.exposedRect.toRect();
    option.matrix = transform.toAffine();
    if (QGraphicsObject* object = item->toGraphicsObject())
        option.styleObject = object;
    else
        option.styleObject = m_scene.data();

    painter->save();
    painter->setOpacity(painter->opacity() * item->effectiveOpacity());
    painter->setTransform(item->sceneTransform(), true);
    if (item->flags() & QGraphicsItem::ItemClipsToShape)
        painter->setClipPath(item->shape(), Qt::IntersectClip);
    item->paint(painter, &option, nullptr);
    painter->restore();
}
}
