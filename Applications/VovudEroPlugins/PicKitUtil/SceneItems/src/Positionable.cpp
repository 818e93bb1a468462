/*
 * Places an item relative to a reference item's bounding rect from a set of linear factors, so
 * calling SetPosition again after either one is resized puts it right. The origin for turning and
 * scaling is separate and set only by SetOrigin.
 */
#include <Korvel/VovudEro/PicKitUtil/Positionable.h>

#include <QGraphicsItem>

namespace Korvel::VovudEro
{
// With (1, 0.5), a 200 x 100 reference and a 10 x 10 item, the item goes to (195, 45), its centre
// on the middle of the right edge.
Positionable::Initializer Positionable::CentredAt(double x, double y)
{
    return {x, 0, 0, y, -0.5, 0, 0, -0.5, 0.5, 0.5, 0, 0};
}

Positionable::Positionable(const QGraphicsItem& reference, QGraphicsItem& item, const Initializer& init)
    : reference(reference), item(item), initializer(init)
{
}

void Positionable::SetOrigin() const
{
    const QRectF own = item.boundingRect();
    item.setTransformOriginPoint(initializer.originX * own.width(), initializer.originY * own.height());
    originSet = true;
}

QPointF Positionable::ComputePosition() const
{
    const QRectF ref = reference.boundingRect();
    const QRectF own = item.boundingRect();
    const Initializer& i = initializer;
    return {ref.x() + i.refWidthToX * ref.width() + i.refHeightToX * ref.height() + i.ownWidthToX * own.width()
                + i.ownHeightToX * own.height() + i.offsetX,
            ref.y() + i.refWidthToY * ref.width() + i.refHeightToY * ref.height() + i.ownWidthToY * own.width()
                + i.ownHeightToY * own.height() + i.offsetY};
}

void Positionable::SetPosition() const
{
    item.setPos(ComputePosition());
}

const Positionable::Initializer& Positionable::GetInitializer() const
{
    return initializer;
}
}
