#include "GraphicsItems/PartialSceneRenderer.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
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

void PartialSceneRenderer::RenderItem(QPainter* painter, QGraphicsItem* item, const QTransform& transform,
                                      const QRectF& source, const QFlags<RenderFlag>& flags)
{
    if (!item || (!item->isVisible() && !(flags & RenderInvisibleItems)))
        return;
    QStyleOptionGraphicsItem option;
    option.state = QStyle::State_None;
    option.exposedRect = item->boundingRect();
    option.rect = option.exposedRect.toRect();
    option.matrix = transform.toAffine();
    option.levelOfDetail = 1.0;
    if (QGraphicsObject* object = item->toGraphicsObject())
        option.styleObject = object;
    else
        option.styleObject = m_scene.data();

    painter->save();
    painter->setTransform(item->sceneTransform(), true);
    item->paint(painter, &option, nullptr);
    painter->restore();

    if (flags & RenderChildren)
        for (QGraphicsItem* child : item->childItems())
            RenderItem(painter, child, transform, source, flags);
}
}
