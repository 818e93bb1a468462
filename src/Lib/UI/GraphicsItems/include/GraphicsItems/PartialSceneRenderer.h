#pragma once

#include <QFlags>
#include <QGraphicsScene>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

class QGraphicsItem;
class QPainter;

namespace Korvel::Rv
{
// Paints a chosen list of a scene's items onto a painter, mapping a source rectangle of the
// scene onto a target rectangle of the painter.
class PartialSceneRenderer
{
public:
    enum RenderFlag
    {
        RenderChildren = 0x1,       // each listed item is followed by its children, recursively
        RenderInvisibleItems = 0x2, // hidden items are painted too
    };
    Q_DECLARE_FLAGS(RenderFlags, RenderFlag)

    explicit PartialSceneRenderer(QGraphicsScene* scene);

    // A null `source` means the scene rectangle, a null `target` the painter's whole device.
    // Nothing is painted without a scene or painter, or when either rectangle is empty.
    void Render(QPainter* painter, const QList<QGraphicsItem*>& items, const QFlags<RenderFlag>& flags,
                const QRectF& target = QRectF(), const QRectF& source = QRectF(),
                Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

private:
    // Paints the item (with its children under RenderChildren) as the scene does: with its
    // effective opacity, clipped to its shape when it clips to it, and composed once with the
    // opacity of its opacity effect.
    void RenderItem(QPainter* painter, QGraphicsItem* item, const QTransform& transform, const QRectF& source,
                    const QFlags<RenderFlag>& flags);
    void RenderSubtree(QPainter* painter, QGraphicsItem* item, const QTransform& transform, const QRectF& source,
                       const QFlags<RenderFlag>& flags);
    void PaintItem(QPainter* painter, QGraphicsItem* item, const QTransform& transform);

    QPointer<QGraphicsScene> m_scene;
    // The option every item of one render is painted with, only its rectangles and style object
    // set per item: made afresh for each item, its palette and font metrics cost more than
    // painting a small shape.
    QStyleOptionGraphicsItem m_option;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Korvel::Rv::PartialSceneRenderer::RenderFlags)
