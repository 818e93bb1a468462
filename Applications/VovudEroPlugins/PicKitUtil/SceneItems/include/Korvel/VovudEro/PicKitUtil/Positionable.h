#pragma once

#include <QPointF>

class QGraphicsItem;

namespace Korvel::VovudEro
{
// Places a handle against the item it belongs to (the group's leader): an anchor given as
// fractions of the reference's size, moved by fractions of the handle's own size and an offset.
class Positionable
{
public:
    struct Initializer
    {
        double refWidthToX;
        double refHeightToX;
        double refWidthToY;
        double refHeightToY;
        double ownWidthToX;
        double ownHeightToX;
        double ownWidthToY;
        double ownHeightToY;
        // Transform origin as fractions of the handle's size.
        double originX;
        double originY;
        double offsetX;
        double offsetY;
    };

    // A handle centred on the anchor (x, y) of the reference (fractions of its width and height),
    // scaled and turned about its centre: the side and corner handles.
    static Initializer CentredAt(double x, double y);

    Positionable(const QGraphicsItem& reference, QGraphicsItem& item, const Initializer& init);

    // The transform origin from the initializer and the handle's current size.
    void SetOrigin() const;
    // Moves the handle to its place against the reference, in its parent's coordinates.
    void SetPosition() const;
    const Initializer& GetInitializer() const;

protected:
    QPointF ComputePosition() const;

    const QGraphicsItem& reference;
    QGraphicsItem& item;
    Initializer initializer;
    mutable bool originSet = false;
};
}
